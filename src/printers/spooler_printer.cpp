#include "printers/spooler_printer.h"

#include <cups/cups.h>

#include <cmath>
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

// A wait past the reply time ends the request instead of waiting again.
int GiveUp(http_t*, void*) { return 0; }

Connection Connect(const SpoolerTimeouts& timeouts) {
  Connection http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                               timeouts.connectMs, nullptr));
  if (http) httpSetTimeout(http.get(), timeouts.replySeconds, GiveUp, nullptr);
  return http;
}

// An empty name asks for the default destination; "NAME/INSTANCE" names an
// instance, as lp has it.
Destination Lookup(http_t* http, const std::string& name) {
  if (name.empty()) return Destination(cupsGetNamedDest(http, nullptr, nullptr));
  const auto slash = name.find('/');
  const std::string queue = name.substr(0, slash);
  const std::string instance = slash == std::string::npos ? "" : name.substr(slash + 1);
  return Destination(
      cupsGetNamedDest(http, queue.c_str(), instance.empty() ? nullptr : instance.c_str()));
}

std::string_view Option(const cups_dest_t& dest, const char* name) {
  const char* value = cupsGetOption(name, dest.num_options, dest.options);
  return value ? value : "";
}

std::string LastError(std::string_view otherwise) {
  const char* text = cupsLastErrorString();
  return text && *text ? std::string(text) : std::string(otherwise);
}

void Say(int out, std::string_view text) { WriteAll(out, text); }

std::string TimeLimitText(double seconds) {
  return "The print spooler did not answer within " + std::to_string(std::lround(seconds)) +
         " seconds.";
}

}  // namespace

std::optional<std::string> DefaultSpoolerDestination(const SpoolerTimeouts& timeouts) {
  const ChildRun run = RunInChild(timeouts.callSeconds, [&](int out) {
    const Connection http = Connect(timeouts);
    if (!http) return;
    if (const Destination dest = Lookup(http.get(), "")) Say(out, dest->name);
  });
  if (!run.finished || run.output.empty()) return std::nullopt;
  return run.output;
}

SpoolerPrinter::SpoolerPrinter(std::string destination, SpoolerTimeouts timeouts)
    : destination_(std::move(destination)), timeouts_(timeouts) {}

std::uint8_t SpoolerPrinter::Status() {
  const ChildRun run = RunInChild(timeouts_.callSeconds, [&](int out) {
    const Connection http = Connect(timeouts_);
    if (!http) return;
    const Destination dest = Lookup(http.get(), destination_);
    if (!dest) return;
    constexpr std::string_view kStopped = "5";
    const bool ready = Option(*dest, "printer-is-accepting-jobs") == "true" &&
                       Option(*dest, "printer-state") != kStopped;
    Say(out, ready ? "ready" : "not ready");
  });
  return run.finished && run.output == "ready" ? kPrinterReadyStatus : kPrinterOffStatus;
}

// The child tells what became of the job line by line: "job ID" once the
// spooler made it, then "printed" or "failed WHY".
PrintResult SpoolerPrinter::Print(std::string_view job) {
  const ChildRun run = RunInChild(timeouts_.callSeconds, [&](int out) {
    const Connection http = Connect(timeouts_);
    if (!http) return Say(out, "failed The print spooler cannot be reached.\n");
    const Destination dest = Lookup(http.get(), destination_);
    if (!dest) return Say(out, "failed The printer " + destination_ + " is not there.\n");
    const int id = cupsCreateJob(http.get(), dest->name, kJobTitle, 0, nullptr);
    if (id == 0) return Say(out, "failed " + LastError("The spooler refused the job.") + "\n");
    Say(out, "job " + std::to_string(id) + " " + dest->name + "\n");
    const bool sent =
        cupsStartDocument(http.get(), dest->name, id, kJobTitle, CUPS_FORMAT_RAW, 1) ==
            HTTP_STATUS_CONTINUE &&
        cupsWriteRequestData(http.get(), job.data(), job.size()) == HTTP_STATUS_CONTINUE;
    const ipp_status_t finished = cupsFinishDocument(http.get(), dest->name);
    if (sent && finished <= IPP_STATUS_OK_EVENTS_COMPLETE) return Say(out, "printed\n");
    Say(out, "failed " + LastError("The job did not reach the spooler whole.") + "\n");
  });
  std::string jobId, queue, problem = TimeLimitText(timeouts_.callSeconds);
  bool printed = false;
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("job ")) {
      std::istringstream(line.substr(4)) >> jobId >> queue;
    } else if (line == "printed") {
      printed = run.finished;
    } else if (line.starts_with("failed ")) {
      problem = line.substr(7);
    }
  }
  if (printed) return PrintResult::Done();
  // Nothing of a job that failed on the way is left to print.
  if (!jobId.empty()) {
    RunInChild(timeouts_.callSeconds, [&](int) {
      if (const Connection http = Connect(timeouts_))
        cupsCancelJob2(http.get(), queue.c_str(), std::stoi(jobId), 0);
    });
  }
  return PrintResult::Failed(problem);
}

}  // namespace vantrel
