#include "shell/database_faults.h"

#include <string>
#include <string_view>
#include <vector>

#include "cardfile/data_files.h"
#include "widgets/frame.h"

namespace vantrel {
namespace {

constexpr std::size_t kLineWidth = 48;  // of the file-error box
constexpr std::string_view kExitLine = "Press any key to Exit to DOS";

std::string Clipped(std::string line) {
  if (line.size() > kLineWidth) line.resize(kLineWidth);
  return line;
}

}  // namespace

OrFault<FolderLock> SettleDatabase(const std::filesystem::path& folder) {
  SettledFolder settled = SettleFolder(folder);
  if (!settled.lock) {
    return DataFileFault{std::string(kIndexFile),
                         false,
                         {"Another program is writing the database and",
                          "keeps its folder locked. Try again when it", "is done."}};
  }
  if (!settled.Readable()) {
    return DataFileFault{
        std::string(kJournalFile),
        false,
        {"A database build was cut short, and what it",
         "left cannot be completed here:", Clipped(settled.recovery.problem + ".")}};
  }
  return std::move(*settled.lock);
}

void RefuseDataFile(Machine& m, const DataFileFault& fault) {
  if (fault.missing) {
    FileErrorBox(m, fault.fileName, kExitLine);
    return;
  }
  std::vector<std::string> lines{"This program cannot use the " + fault.fileName + " file."};
  lines.insert(lines.end(), fault.problem.begin(), fault.problem.end());
  FileErrorBox(m, lines, kExitLine);
}

}  // namespace vantrel
