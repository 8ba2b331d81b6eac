#include <optional>
#include <ostream>
#include <system_error>

#include "base/file_io.h"
#include "base/terminal_text.h"
#include "import/import.h"

namespace vantrel::rookdb {
namespace fs = std::filesystem;

namespace {

// What `rookdb import` was asked to do.
struct ImportCommand {
  std::optional<std::string> outputFile;
  std::optional<std::string> dir;
  bool quiet = false;
  ImportOptions options;
};

// The command's arguments, or nothing once what is wrong with them is said.
std::optional<ImportCommand> ParseImportArgs(const std::vector<std::string>& args,
                                             std::ostream& err) {
  ImportCommand command;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "-o" || arg == "--output") {
      if (i + 1 >= args.size()) {
        err << "rookdb: " << arg << " needs a file name\n";
        return std::nullopt;
      }
      command.outputFile = args[++i];
    } else if (arg == "-q" || arg == "--quiet") {
      command.quiet = true;
    } else if (arg == "--marked-only") {
      command.options.firstYearCards = false;
    } else if (arg.size() > 1 && arg[0] == '-') {
      err << "rookdb: unknown option " << TerminalSafe(arg) << "\n";
      return std::nullopt;
    } else if (command.dir) {
      err << "rookdb: import reads one folder\n";
      return std::nullopt;
    } else {
      command.dir = arg;
    }
  }
  if (!command.dir) {
    err << "rookdb: import needs the folder of card lists\n";
    return std::nullopt;
  }
  return command;
}

// The checklist into the file named, or to `out` without one (or with "-"),
// whose failures the program reports at its end.
int WriteChecklist(const std::string& csv, const std::optional<std::string>& outputFile,
                   std::ostream& out, std::ostream& err) {
  if (outputFile && *outputFile != "-") {
    try {
      WriteFileAtomically(*outputFile, csv);
    } catch (const std::exception& e) {
      err << "rookdb: " << TerminalSafe(e.what()) << "\n";
      return kExitDataError;
    }
    return kExitOk;
  }
  out << csv;
  return kExitOk;
}

}  // namespace

int RunImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::optional<ImportCommand> command = ParseImportArgs(args, err);
  if (!command) return kExitUsage;
  const std::string& dir = *command->dir;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    err << "rookdb: " << TerminalSafe(dir) << " is not a folder\n";
    return kExitDataError;
  }
  const ImportResult result = ImportCardLists(dir, command->options);
  if (!command->quiet) {
    for (const auto& notice : result.report.notices) err << notice << '\n';
    if (!result.report.notices.empty()) err << '\n';
  }
  err << FormatImportSummary(result.report);
  if (result.rows.empty()) {
    err << "rookdb: no rookie cards found in " << TerminalSafe(dir) << "; nothing written\n";
    return kExitDataError;
  }
  return WriteChecklist(FormatChecklist(result.rows), command->outputFile, out, err);
}

}  // namespace vantrel::rookdb
