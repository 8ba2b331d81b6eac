// Printing through a real print spooler: a cupsd of the test's own with a
// raw queue whose device is a socket the test listens on.

#include "printers/spooler_printer.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <map>
#include <thread>

#include "printers/host_printers.h"
#include "shell/print_form.h"
#include "support/private_spooler.h"
#include "support/screen_text.h"
#include "support/socket_sink.h"
#include "support/stalling_proxy.h"

namespace vantrel {
namespace {

using test::PrivateSpooler;
using test::SocketSink;
using test::StallingProxy;

constexpr std::string_view kForm = "VANTREL REGISTRATION\r\nName: ________\r\nCaf\x82 \xDB\r\n";
constexpr std::string_view kFormJob =
    "VANTREL REGISTRATION\r\nName: ________\r\nCaf\x82 \xDB\r\n\f\r\n";

#define NEED_SPOOLER(spooler)                                                \
  do {                                                                       \
    if ((spooler).Missing()) GTEST_SKIP() << "cupsd is not installed";       \
    ASSERT_TRUE((spooler).Available()) << "the private cupsd did not start"; \
  } while (false)

// The program's form item on a headless machine whose printers are the real
// ones of this computer; `before` runs steps ahead of the n-th wait for a
// key, as a user turning a printer on would.
class SpoolerHost : public HeadlessPlatform {
 public:
  std::map<int, std::function<void()>> before;
  Key WaitKey() override {
    if (auto it = before.find(waits_++); it != before.end()) it->second();
    return HeadlessPlatform::WaitKey();
  }

 private:
  int waits_ = 0;
};

struct FormRun {
  explicit FormRun(PrinterSetup setup = {}) : printers(std::move(setup)) {
    host.UsePrinters(&printers);
    test::WriteBytes(dir / "INVOICE.TXT", kForm);
  }
  // True when the item returned by itself.
  bool Run(std::string_view keys) {
    host.PushKeys(keys);
    try {
      PrintRegistrationForm(m, dir);
    } catch (const ScriptExhausted&) {
      return false;
    }
    return true;
  }
  test::TempDir dir;
  HostPrinters printers;
  SpoolerHost host;
  Machine m{host};
};

// The program's libcups pointed at another server (a stalling proxy) while
// it lives; the spooler's own commands still reach the private cupsd.
class UseServer {
 public:
  explicit UseServer(const std::string& server) : saved_(std::getenv("CUPS_SERVER")) {
    setenv("CUPS_SERVER", server.c_str(), 1);
    cupsSetServer(nullptr);
  }
  ~UseServer() {
    setenv("CUPS_SERVER", saved_.c_str(), 1);
    cupsSetServer(nullptr);
  }
  UseServer(const UseServer&) = delete;
  UseServer& operator=(const UseServer&) = delete;

 private:
  std::string saved_;
};

// The printer Q, with time limits short enough for a test to wait them out.
PrinterSetup QuickQ() {
  PrinterSetup setup;
  setup.named = "Q";
  setup.spooler = {.connectMs = 2000, .replySeconds = 2, .callSeconds = 6};
  return setup;
}

// The lines of the error box's text, as the item waits for its last key.
std::vector<std::string> LastBox(const HeadlessPlatform& host, int top, int bottom) {
  TextScreen box;
  box.Memory() = host.Frames().back().display;
  std::vector<std::string> lines;
  for (int row = top; row <= bottom; ++row) {
    std::string text = test::Text(box, row, 15, 64);
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    lines.push_back(text);
  }
  return lines;
}

TEST(Spooler, TheDefaultDestinationIsAsLpWouldChooseIt) {
  PrivateSpooler spooler;
  NEED_SPOOLER(spooler);
  SocketSink sinkQ, sinkR;
  ASSERT_TRUE(spooler.AddQueue("Q", sinkQ.Uri()));
  ASSERT_TRUE(spooler.AddQueue("R", sinkR.Uri()));
  EXPECT_EQ(DefaultSpoolerDestination(), std::nullopt);
  spooler.Run("lpadmin -d Q");
  EXPECT_EQ(DefaultSpoolerDestination(), "Q");
  setenv("PRINTER", "R", 1);
  EXPECT_EQ(DefaultSpoolerDestination(), "R");
  setenv("LPDEST", "Q", 1);  // LPDEST before PRINTER
  EXPECT_EQ(DefaultSpoolerDestination(), "Q");
}

TEST(Spooler, TheFormReachesTheDefaultQueueByteForByte) {
  PrivateSpooler spooler;
  NEED_SPOOLER(spooler);
  SocketSink sink;
  ASSERT_TRUE(spooler.AddQueue("Q", sink.Uri()));
  spooler.Run("lpadmin -d Q");
  FormRun form;
  EXPECT_TRUE(form.Run("{Enter}"));
  EXPECT_EQ(sink.Received(), kFormJob);
  // One raw job, under the program's title.
  cups_job_t* jobs = nullptr;
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
  ASSERT_EQ(count, 1);
  EXPECT_STREQ(jobs[0].title, "Vantrel registration form");
  EXPECT_STREQ(jobs[0].format, "application/vnd.cups-raw");
  cupsFreeJobs(count, jobs);
}

TEST(Spooler, AStoppedQueueIsNotReadyUntilItIsStartedAgain) {
  PrivateSpooler spooler;
  NEED_SPOOLER(spooler);
  SocketSink sink;
  ASSERT_TRUE(spooler.AddQueue("Q", sink.Uri()));
  spooler.Run("cupsdisable Q");
  PrinterSetup setup;
  setup.named = "Q";
  FormRun form(setup);
  bool notReadyShown = false;
  form.host.before[1] = [&] {  // the wait after the first Enter
    notReadyShown = test::Text(form.m.screen, 10, 32, 49) == "Printer Not Ready!";
    spooler.Run("cupsenable Q");
  };
  EXPECT_TRUE(form.Run("{Enter}{Enter}"));
  EXPECT_TRUE(notReadyShown);
  EXPECT_EQ(sink.Received(), kFormJob);
}

TEST(Spooler, EscLeavesNoJobInTheQueue) {
  PrivateSpooler spooler;
  NEED_SPOOLER(spooler);
  SocketSink sink;
  ASSERT_TRUE(spooler.AddQueue("Q", sink.Uri()));
  spooler.Run("cupsdisable Q");  // a job would stay in the queue to be seen
  PrinterSetup setup;
  setup.named = "Q";
  FormRun form(setup);
  EXPECT_TRUE(form.Run("{Enter}{Esc}"));
  EXPECT_EQ(spooler.Run("lpstat -W all -o"), "");
  EXPECT_EQ(sink.Connections(), 0);
}

TEST(Spooler, AJobTheQueueRefusesShowsTheFailure) {
  PrivateSpooler spooler;
  NEED_SPOOLER(spooler);
  SocketSink sink;
  ASSERT_TRUE(spooler.AddQueue("Q", sink.Uri()));
  // One job held in the queue, and the spooler takes one job a queue.
  int status = 0;
  spooler.Run("echo held | lp -d Q -H indefinite", &status);
  ASSERT_EQ(status, 0);
  PrinterSetup setup;
  setup.named = "Q";
  FormRun form(setup);
  form.host.RecordFrames(true);
  EXPECT_TRUE(form.Run("{Enter}x"));
  TextScreen box;
  box.Memory() = form.host.Frames().back().display;
  EXPECT_EQ(test::Text(box, 8, 14, 36), "╔══[ Printing Failed! ]");
  EXPECT_EQ(test::Text(box, 9, 21, 58), "The registration form was not printed:");
  EXPECT_EQ(test::Text(box, 10, 30, 49), "Quota limit reached.");
  EXPECT_EQ(sink.Connections(), 0);
  // Only the held job is left.
  const std::string jobs = spooler.Run("lpstat -o");
  EXPECT_EQ(std::count(jobs.begin(), jobs.end(), '\n'), 1) << jobs;
}

// A spooler that takes the connection and never answers holds the program
// no longer than the time limits.
TEST(Spooler, ASilentSpoolerCannotHoldTheProgram) {
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), length), 0);
  ASSERT_EQ(listen(listener, 4), 0);
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  const std::string server = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
  setenv("CUPS_SERVER", server.c_str(), 1);
  cupsSetServer(nullptr);

  const SpoolerTimeouts timeouts{.connectMs = 500, .replySeconds = 0.5, .callSeconds = 1};
  SpoolerPrinter printer("Q", timeouts);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(printer.Ready());
  const PrintResult result = printer.Print("job", "t");
  EXPECT_FALSE(result.printed);
  EXPECT_EQ(result.problem, "The print spooler did not answer within 1 seconds.");
  EXPECT_EQ(DefaultSpoolerDestination(timeouts), std::nullopt);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 10.0);
  close(listener);
  unsetenv("CUPS_SERVER");
  cupsSetServer(nullptr);
}

// A spooler that stops answering in the middle of a job has not printed it:
// the box says that it did not answer, and a job it made is cancelled, so
// the queue takes the next one.
TEST(Spooler, ASpoolerThatStopsAnsweringFailsTheJobAndKeepsNothing) {
  PrivateSpooler spooler;
  NEED_SPOOLER(spooler);
  SocketSink sink;
  ASSERT_TRUE(spooler.AddQueue("Q", sink.Uri()));
  const std::vector<std::string> noAnswer = {
      "The registration form was not printed:",
      "The print spooler did not answer within 2",
      "seconds.",
  };
  for (const auto stall : {StallingProxy::Stall::kCreateJob, StallingProxy::Stall::kSendDocument}) {
    SCOPED_TRACE(stall == StallingProxy::Stall::kCreateJob ? "Create-Job" : "Send-Document");
    StallingProxy proxy(spooler.Server(), stall);
    const UseServer server(proxy.Server());
    FormRun form(QuickQ());
    form.host.RecordFrames(true);
    EXPECT_TRUE(form.Run("{Enter}x"));
    EXPECT_EQ(LastBox(form.host, 9, 11), noAnswer);
    EXPECT_TRUE(proxy.WaitHeld(0));  // the program hung up (the proxy sees it soon after)
    EXPECT_EQ(spooler.Run("lpstat -o"), "");
  }
  FormRun straight(QuickQ());
  EXPECT_TRUE(straight.Run("{Enter}"));
  EXPECT_EQ(sink.Received(), kFormJob);
}

// A check of a silent spooler runs in the background, and one given up, or
// left when the program ends, leaves nothing waiting on the spooler.
TEST(Spooler, ACheckGivenUpLeavesNothingWaitingOnTheSpooler) {
  PrivateSpooler spooler;
  NEED_SPOOLER(spooler);
  SocketSink sink;
  ASSERT_TRUE(spooler.AddQueue("Q", sink.Uri()));
  StallingProxy proxy(spooler.Server(), StallingProxy::Stall::kStatusQuery);
  const UseServer server(proxy.Server());
  PrinterSetup setup;
  setup.named = "Q";
  setup.spooler = {.connectMs = 2000, .replySeconds = 600, .callSeconds = 600};
  for (const bool programEnds : {false, true}) {
    SCOPED_TRACE(programEnds ? "the program ends" : "given up");
    auto printers = std::make_unique<HostPrinters>(setup);
    printers->StartCheck();
    ASSERT_TRUE(proxy.WaitHeld(1));
    EXPECT_FALSE(printers->CheckAnswer().has_value());
    EXPECT_GE(printers->CheckFd(), 0);
    if (programEnds) {
      printers.reset();
    } else {
      printers->AbandonCheck();
      EXPECT_EQ(printers->CheckFd(), -1);
    }
    EXPECT_TRUE(proxy.WaitHeld(0));
  }
}

// An instance is a queue with options saved under a name of its own (lpoptions
// -p Q/NAME); one that was never saved is refused rather than printed on
// the queue.
TEST(Spooler, AnInstanceThatIsNotDefinedIsRefused) {
  PrivateSpooler spooler;
  NEED_SPOOLER(spooler);
  SocketSink sink;
  ASSERT_TRUE(spooler.AddQueue("Q", sink.Uri()));
  int status = 0;
  spooler.Run("lpoptions -p Q/saved -o job-priority=60", &status);
  ASSERT_EQ(status, 0);
  // libcups takes the folders of the saved instances once in each thread:
  // a thread of its own takes this spooler's.
  std::thread([&] {
    PrinterSetup setup = QuickQ();
    setup.named = "Q/other";
    FormRun refused(setup);
    refused.host.RecordFrames(true);
    EXPECT_TRUE(refused.Run("{Enter}x"));
    EXPECT_EQ(LastBox(refused.host, 9, 10), (std::vector<std::string>{
                                                "The registration form was not printed:",
                                                "The printer Q has no instance other.",
                                            }));
    EXPECT_EQ(spooler.Run("lpstat -W all -o"), "");
    setup.named = "Q/saved";
    FormRun printed(setup);
    EXPECT_TRUE(printed.Run("{Enter}"));
    EXPECT_EQ(sink.Received(), kFormJob);
  }).join();
}

}  // namespace
}  // namespace vantrel
