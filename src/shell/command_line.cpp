#include "shell/command_line.h"

#include "base/terminal_text.h"

namespace vantrel {

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  for (std::size_t i = 0; i < args.size() && line.error.empty(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      line.help = true;
    } else if (arg == "--printer") {
      if (i + 1 == args.size() || args[i + 1].empty()) {
        line.error = "--printer needs the name of a printer or a device";
      } else {
        line.printer = args[++i];
      }
    } else if (arg.starts_with("--printer=") && arg.size() > 10) {
      line.printer = arg.substr(10);
    } else {
      line.error = "unknown argument \"" + TerminalSafe(arg) + "\"";
    }
  }
  return line;
}

std::string UsageText() {
  return R"(usage: vantrel [--printer NAME|DEVICE] [--help]

Looks up baseball players' rookie cards of 1981 to 1991 in the card database
of the current folder (ROOK.IDX, ROOK.DAT, YEAR.DAT, CARDMFG.DAT; HELP.TXT and
INVOICE.TXT beside them).

options:
  --printer NAME    print the registration form on the print spooler's
                    destination NAME (see lpstat -p)
  --printer DEVICE  print it on a printer device such as /dev/usb/lp0
  --help            show this text

Without --printer, printer 1 is the spooler's default destination (lpstat -d,
or LPDEST or PRINTER when set) and the printer devices /dev/lp* and
/dev/usb/lp* come after it.
)";
}

}  // namespace vantrel
