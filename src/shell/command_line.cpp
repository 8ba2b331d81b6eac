#include "shell/command_line.h"

#include <string_view>
#include <utility>

#include "base/terminal_text.h"

namespace vantrel {

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  // "--name VALUE" or "--name=VALUE"; false when the argument is another.
  // An empty value is missing, whichever way it is written.
  auto valued = [&](std::size_t& i, std::string_view name, std::string_view what,
                    std::optional<std::string>& value) {
    const std::string& arg = args[i];
    std::string given;
    if (arg == name) {
      if (i + 1 < args.size()) given = args[++i];
    } else if (arg.starts_with(name) && arg.size() > name.size() && arg[name.size()] == '=') {
      given = arg.substr(name.size() + 1);
    } else {
      return false;
    }
    if (given.empty()) {
      line.error = std::string(name) + " needs " + std::string(what);
    } else {
      value = std::move(given);
    }
    return true;
  };
  for (std::size_t i = 0; i < args.size() && line.error.empty(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      line.help = true;
    } else if (arg == "--version") {
      line.version = true;
    } else if (arg == "--quiet") {
      line.settings.quiet = true;
    } else if (arg == "--mono") {
      line.settings.mono = true;
    } else if (arg == "--no-mouse") {
      line.settings.noMouse = true;
    } else if (!valued(i, "--printer", "the name of a printer or a device",
                       line.settings.printer) &&
               !valued(i, "--data", "the folder of a card database", line.settings.data)) {
      line.error = "unknown argument \"" + TerminalSafe(arg) + "\"";
    }
  }
  return line;
}

std::string UsageText() {
  return R"(usage: vantrel [--data DIR] [--printer NAME|DEVICE|FILE] [--quiet] [--mono]
               [--no-mouse] [--help] [--version]

Looks up baseball players' rookie cards of 1981 to 1991 in a card database
(ROOK.IDX, ROOK.DAT, YEAR.DAT, CARDMFG.DAT; HELP.TXT and INVOICE.TXT beside
them or in the installed database). The database is read from the folder
given with --data, else from VANTREL_DATA, else from the settings file's
data, else from the current folder when it holds ROOK.IDX, else the one
installed with the program.

options:
  --data DIR        read the card database from DIR
  --printer NAME    print the registration form on the print spooler's
                    destination NAME (see lpstat -p)
  --printer DEVICE  print it on a printer device such as /dev/usb/lp0
  --printer FILE    print it into FILE (a path from /), made or replaced whole
  --quiet           sound no tones
  --mono            show the screen without colour (as NO_COLOR does)
  --no-mouse        leave the mouse to the terminal (its own selection)
  --help            show this text, the database folder it would use and
                    the settings file
  --version         show the version

Without --printer, printer 1 is the spooler's default destination (lpstat -d,
or LPDEST or PRINTER when set) and the printer devices /dev/lp* and
/dev/usb/lp* come after it.

The settings file ($XDG_CONFIG_HOME/vantrel/vantrel.conf, else
~/.config/vantrel/vantrel.conf) holds these long options, one a line and
without their dashes (quiet, mono, no-mouse, data = DIR, printer = NAME);
"#" begins a comment. The command line overrides it.
)";
}

std::string VersionText() { return "vantrel " VANTREL_VERSION "\n"; }

}  // namespace vantrel
