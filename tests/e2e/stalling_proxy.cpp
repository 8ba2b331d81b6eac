// A print spooler that stops answering, for the real-terminal tests: the
// stalling proxy of tests/support in front of the spooler at UPSTREAM
// ("127.0.0.1:PORT"), holding the requests of one kind unanswered. It prints
// the port it listens on; after every request it writes the requests read
// so far to LOG, one name a line, and the number of held requests whose
// client still waits to LOG.held. Runs until it is killed.

#include <unistd.h>

#include <cstdio>
#include <map>
#include <mutex>
#include <string>

#include "base/file_io.h"
#include "support/stalling_proxy.h"

namespace {

using vantrel::test::StallingProxy;
namespace op = vantrel::test::ipp_operation;

std::string Name(int operation) {
  static const std::map<int, std::string> kNames = {
      {op::kCreateJob, "create-job"},
      {op::kSendDocument, "send-document"},
      {op::kCancelJob, "cancel-job"},
      {op::kGetPrinterAttributes, "get-printer-attributes"},
      {op::kCupsGetDefault, "cups-get-default"},
      {op::kCupsGetPrinters, "cups-get-printers"},
  };
  const auto it = kNames.find(operation);
  return it != kNames.end() ? it->second : "operation-" + std::to_string(operation);
}

}  // namespace

int main(int argc, char** argv) {
  const std::map<std::string, StallingProxy::Stall> stalls = {
      {"nothing", StallingProxy::Stall::kNothing},
      {"status", StallingProxy::Stall::kStatusQuery},
      {"create-job", StallingProxy::Stall::kCreateJob},
      {"send-document", StallingProxy::Stall::kSendDocument},
  };
  if (argc != 4 || !stalls.contains(argv[2])) {
    std::fprintf(stderr,
                 "usage: stalling_proxy UPSTREAM nothing|status|create-job|send-document LOG\n");
    return 2;
  }
  const std::string log = argv[3];
  StallingProxy proxy(argv[1], stalls.at(argv[2]));
  std::mutex writing;
  auto write = [&] {
    const std::lock_guard<std::mutex> lock(writing);
    std::string lines;
    for (const int operation : proxy.Operations()) lines += Name(operation) + "\n";
    vantrel::WriteFileAtomically(log, lines);
    vantrel::WriteFileAtomically(log + ".held", std::to_string(proxy.Held()) + "\n");
  };
  proxy.OnChange(write);
  write();
  std::printf("%d\n", proxy.Port());
  std::fflush(stdout);
  for (;;) pause();
}
