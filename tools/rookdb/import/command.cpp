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
  std::string dir;
  bool quiet = false;
  ImportOptions options;
};

// What the command line asks of the import; RookdbMain has checked its
// options and that one folder is named.
ImportCommand ImportArgs(const ParsedArguments& args) {
  ImportCommand command;
  for (const ParsedOption& option : args.options) {
    if (option.rule->longName == "output") command.outputFile = option.value;
    if (option.rule->longName == "quiet") command.quiet = true;
    if (option.rule->longName == "marked-only") command.options.firstYearCards = false;
  }
  command.dir = args.operands.at(0);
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

int RunImport(const ParsedArguments& args, std::ostream& out, std::ostream& err) {
  const ImportCommand command = ImportArgs(args);
  const std::string& dir = command.dir;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    err << "rookdb: " << TerminalSafe(dir) << " is not a folder\n";
    return kExitDataError;
  }
  const ImportResult result = ImportCardLists(dir, command.options);
  if (!command.quiet) {
    for (const auto& notice : result.report.notices) err << notice << '\n';
    if (!result.report.notices.empty()) err << '\n';
  }
  err << FormatImportSummary(result.report);
  if (result.rows.empty()) {
    err << "rookdb: no rookie cards found in " << TerminalSafe(dir) << "; nothing written\n";
    return kExitDataError;
  }
  return WriteChecklist(FormatChecklist(result.rows), command.outputFile, out, err);
}

}  // namespace vantrel::rookdb
