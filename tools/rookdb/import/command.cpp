#include <optional>
#include <ostream>
#include <system_error>

#include "base/file_io.h"
#include "base/terminal_text.h"
#include "import/import.h"

namespace vantrel::rookdb {
namespace fs = std::filesystem;

int RunImport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::optional<std::string> outputFile;
  std::optional<std::string> dir;
  bool quiet = false;
  ImportOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "-o" || arg == "--output") {
      if (i + 1 >= args.size()) {
        err << "rookdb: " << arg << " needs a file name\n";
        return kExitUsage;
      }
      outputFile = args[++i];
    } else if (arg == "-q" || arg == "--quiet") {
      quiet = true;
    } else if (arg == "--marked-only") {
      options.firstYearCards = false;
    } else if (arg.size() > 1 && arg[0] == '-') {
      err << "rookdb: unknown option " << TerminalSafe(arg) << "\n";
      return kExitUsage;
    } else if (dir) {
      err << "rookdb: import reads one folder\n";
      return kExitUsage;
    } else {
      dir = arg;
    }
  }
  if (!dir) {
    err << "rookdb: import needs the folder of card lists\n";
    return kExitUsage;
  }
  std::error_code ec;
  if (!fs::is_directory(*dir, ec)) {
    err << "rookdb: " << TerminalSafe(*dir) << " is not a folder\n";
    return kExitDataError;
  }

  const ImportResult result = ImportCardLists(*dir, options);
  if (!quiet) {
    for (const auto& notice : result.report.notices) err << notice << '\n';
    if (!result.report.notices.empty()) err << '\n';
  }
  err << FormatImportSummary(result.report);
  if (result.rows.empty()) {
    err << "rookdb: no rookie cards found in " << TerminalSafe(*dir) << "; nothing written\n";
    return kExitDataError;
  }

  const std::string csv = FormatChecklist(result.rows);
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
  out.flush();
  if (!out) {
    err << "rookdb: cannot write the checklist\n";
    return kExitDataError;
  }
  return kExitOk;
}

}  // namespace vantrel::rookdb
