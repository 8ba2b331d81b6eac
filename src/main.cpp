// Vantrel on the terminal: the program runs on the ncursesw host, looks up
// its files in the current folder and prints through the host's printers.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "printers/host_printers.h"
#include "shell/command_line.h"
#include "shell/program.h"
#include "terminal/terminal_host.h"

int main(int argc, char** argv) {
  const vantrel::CommandLine line =
      vantrel::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!line.error.empty()) {
    std::fprintf(stderr, "vantrel: %s\n%s", line.error.c_str(), vantrel::UsageText().c_str());
    return 2;
  }
  if (line.help) {
    std::fputs(vantrel::UsageText().c_str(), stdout);
    return 0;
  }
  vantrel::PrinterSetup printers;
  printers.named = line.printer;
  return vantrel::RunInTerminal(
      [](vantrel::Platform& platform) { return vantrel::RunProgram(platform, "."); },
      std::make_unique<vantrel::HostPrinters>(printers));
}
