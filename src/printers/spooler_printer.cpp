#include "printers/spooler_printer.h"

#include <cups/cups.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <sstream>
#include <string_view>

#include "base/file_io.h"
#include "printers/child_process.h"

namespace vantrel {
namespace {

struct CloseHttp {
  void operator()(http_t* http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, CloseHttp>;

struct FreeDest {
  void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using Destination = std::unique_ptr<cups_dest_t, FreeDest>;

// A connection to the spooler on which every wait for an answer ends after
// the reply time, failing the request; Silent() tells that one did.
class Spooler {
 public:
  explicit Spooler(const SpoolerTimeouts& timeouts)
      : http_(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                           timeouts.connectMs, nullptr)) {
    if (http_) httpSetTimeout(http_.get(), timeouts.replySeconds, GiveUp, &silent_);
  }
  Spooler(const Spooler&) = delete;
  Spooler& operator=(const Spooler&) = delete;

  explicit operator bool() const { return http_ != nullptr; }
  http_t* Http() const { return http_.get(); }
  bool Silent() const { return silent_; }

 private:
  // libcups asks whether to wait once more; it does not.
  static int GiveUp(http_t*, void* silent) {
    *static_cast<bool*>(silent) = true;
    return 0;
  }

  Connection http_;
  bool silent_ = false;
};

// A destination's name: "QUEUE" or "QUEUE/INSTANCE", as lp has it.
struct DestinationName {
  explicit DestinationName(const std::string& name)
      : queue(name.substr(0, name.find('/'))),
        instance(queue.size() < name.size() ? name.substr(queue.size() + 1) : "") {}
  std::string queue;
  std::string instance;
};

// An empty name asks for the default destination.
Destination Lookup(http_t* http, const std::string& name) {
  if (name.empty()) return Destination(cupsGetNamedDest(http, nullptr, nullptr));
  const DestinationName parts(name);
  return Destination(cupsGetNamedDest(http, parts.queue.c_str(),
                                      parts.instance.empty() ? nullptr : parts.instance.c_str()));
}

// Why `name` is no destination to print on although the spooler gave one
// for it: an instance neither the user nor the system saved (for any
// instance cupsGetNamedDest gives the queue). Empty when it is one.
std::string InstanceRefusal(http_t* http, const std::string& name) {
  const DestinationName parts(name);
  if (parts.instance.empty()) return {};
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(http, &dests);
  const bool saved =
      cupsGetDest(parts.queue.c_str(), parts.instance.c_str(), count, dests) != nullptr;
  cupsFreeDests(count, dests);
  if (saved) return {};
  return "The printer " + parts.queue + " has no instance " + parts.instance + ".";
}

std::string_view Option(const cups_dest_t& dest, const char* name) {
  const char* value = cupsGetOption(name, dest.num_options, dest.options);
  return value ? value : "";
}

std::string TimeLimitText(double seconds) {
  return "The print spooler did not answer within " + std::to_string(std::lround(seconds)) +
         " seconds.";
}

// Why a request failed: no answer in time, or what the spooler said, or
// `otherwise`. libcups gives a connection that failed as errno's text, and
// that is "Success" when nothing set errno: no reason at all.
std::string Reason(const Spooler& spooler, const SpoolerTimeouts& timeouts,
                   std::string_view otherwise) {
  if (spooler.Silent()) return TimeLimitText(timeouts.replySeconds);
  const char* text = cupsLastErrorString();
  if (cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE || text == nullptr || *text == '\0' ||
      std::strcmp(text, std::strerror(0)) == 0) {
    return std::string(otherwise);
  }
  return text;
}

// Sends the job as the one document of job `id` and reads the spooler's
// answer. cupsFinishDocument is not used: with no answer at all it returns
// the status of the request before, the Create-Job's success.
// A job: its bytes and the title the spooler lists it by.
struct Job {
  std::string_view bytes;
  std::string title;
};

bool SendDocument(http_t* http, const char* queue, int id, const Job& job) {
  if (cupsStartDocument(http, queue, id, job.title.c_str(), CUPS_FORMAT_RAW, 1) !=
          HTTP_STATUS_CONTINUE ||
      cupsWriteRequestData(http, job.bytes.data(), job.bytes.size()) != HTTP_STATUS_CONTINUE) {
    return false;
  }
  const std::string resource = std::string("/printers/") + queue;
  ipp_t* answer = cupsGetResponse(http, resource.c_str());
  const bool taken = answer != nullptr && ippGetStatusCode(answer) <= IPP_STATUS_OK_EVENTS_COMPLETE;
  ippDelete(answer);
  return taken;
}

void Say(int out, std::string_view text) { WriteAll(out, text); }

// In the child: makes the job on `destination` and sends it, saying on `out`
// what became of it line by line: "job ID QUEUE" once the spooler made it,
// then "printed" or "failed WHY".
void SendJob(const std::string& destination, const SpoolerTimeouts& timeouts, const Job& job,
             int out) {
  const Spooler spooler(timeouts);
  if (!spooler) return Say(out, "failed The print spooler cannot be reached.\n");
  http_t* http = spooler.Http();
  const Destination dest = Lookup(http, destination);
  if (!dest) {
    return Say(out, "failed " +
                        (spooler.Silent() ? TimeLimitText(timeouts.replySeconds)
                                          : "The printer " + destination + " is not there.") +
                        "\n");
  }
  if (const std::string refusal = InstanceRefusal(http, destination); !refusal.empty()) {
    return Say(out, "failed " +
                        (spooler.Silent() ? TimeLimitText(timeouts.replySeconds) : refusal) + "\n");
  }
  const int id = cupsCreateJob(http, dest->name, job.title.c_str(), 0, nullptr);
  if (id == 0) {
    return Say(out, "failed " + Reason(spooler, timeouts, "The spooler refused the job.") + "\n");
  }
  Say(out, "job " + std::to_string(id) + " " + dest->name + "\n");
  if (SendDocument(http, dest->name, id, job)) return Say(out, "printed\n");
  Say(out,
      "failed " + Reason(spooler, timeouts, "The job did not reach the spooler whole.") + "\n");
}

// What the child of SendJob said: the job it made, if any, whether it was
// printed (only when the child also finished in time), and why not.
struct JobReport {
  std::string jobId;
  std::string queue;
  bool printed = false;
  std::string problem;
};

JobReport ReadJobReport(const ChildRun& run, const SpoolerTimeouts& timeouts) {
  JobReport report{{}, {}, false, TimeLimitText(timeouts.callSeconds)};
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("job ")) {
      std::istringstream(line.substr(4)) >> report.jobId >> report.queue;
    } else if (line == "printed") {
      report.printed = run.finished;
    } else if (line.starts_with("failed ")) {
      report.problem = line.substr(7);
    }
  }
  return report;
}

}  // namespace

// The child says the destination's name on one line, then "ready", "not
// ready" or "refused WHY".
SpoolerQuestion::SpoolerQuestion(const std::string& destination, const SpoolerTimeouts& timeouts)
    : child_(timeouts.callSeconds, [&](int out) {
        const Spooler spooler(timeouts);
        if (!spooler) return;
        const Destination dest = Lookup(spooler.Http(), destination);
        if (!dest) return;
        const std::string refusal = InstanceRefusal(spooler.Http(), destination);
        if (spooler.Silent()) return;
        if (!refusal.empty()) return Say(out, destination + "\nrefused " + refusal + "\n");
        constexpr std::string_view kStopped = "5";
        const bool ready = Option(*dest, "printer-is-accepting-jobs") == "true" &&
                           Option(*dest, "printer-state") != kStopped;
        Say(out, std::string(dest->name) + "\n" + (ready ? "ready" : "not ready") + "\n");
      }) {}

std::optional<SpoolerAnswer> SpoolerQuestion::Answer() {
  if (!child_.Poll()) return std::nullopt;
  return Read();
}

SpoolerAnswer SpoolerQuestion::Wait() {
  child_.Wait();
  return Read();
}

SpoolerAnswer SpoolerQuestion::Read() const {
  SpoolerAnswer answer;
  const ChildRun& run = child_.Run();
  if (!run.finished) return answer;
  std::istringstream lines(run.output);
  std::string state;
  if (std::getline(lines, answer.destination) && std::getline(lines, state)) {
    answer.ready = state == "ready";
    if (state.starts_with("refused ")) answer.refusal = state.substr(8);
  } else {
    answer.destination.clear();
  }
  return answer;
}

std::optional<std::string> DefaultSpoolerDestination(const SpoolerTimeouts& timeouts) {
  SpoolerAnswer answer = SpoolerQuestion("", timeouts).Wait();
  if (answer.destination.empty()) return std::nullopt;
  return std::move(answer.destination);
}

SpoolerPrinter::SpoolerPrinter(std::string destination, SpoolerTimeouts timeouts)
    : destination_(std::move(destination)), timeouts_(timeouts) {}

bool SpoolerPrinter::Ready() { return SpoolerQuestion(destination_, timeouts_).Wait().ready; }

PrintResult SpoolerPrinter::Print(std::string_view job, std::string_view title) {
  const Job sent{job, std::string(title)};
  const ChildRun run = RunInChild(timeouts_.callSeconds,
                                  [&](int out) { SendJob(destination_, timeouts_, sent, out); });
  const JobReport report = ReadJobReport(run, timeouts_);
  if (report.printed) return PrintResult::Done();
  // Nothing of a job that failed on the way is left to print.
  if (!report.jobId.empty()) {
    RunInChild(timeouts_.callSeconds, [&](int) {
      if (const Spooler spooler(timeouts_); spooler)
        cupsCancelJob2(spooler.Http(), report.queue.c_str(), std::stoi(report.jobId), 0);
    });
  }
  return PrintResult::Failed(report.problem);
}

}  // namespace vantrel
