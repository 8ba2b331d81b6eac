#include "shell/database_settle.h"

#include <sys/stat.h>

#include <string>

#include "cardfile/data_files.h"
#include "cards/card_context.h"

namespace vantrel {
namespace {

constexpr std::size_t kLineWidth = 48;  // of the file-error box

std::string Clipped(std::string line) {
  if (line.size() > kLineWidth) line.resize(kLineWidth);
  return line;
}

}  // namespace

FolderLock SettleDatabase(Machine& m, const std::filesystem::path& folder) {
  std::optional<FolderLock> lock = FolderLock::Acquire(folder, kLockWaitSeconds);
  if (!lock) {
    RefuseDataFile(m, DataFileFault{std::string(kIndexFile),
                                    false,
                                    {"Another program is writing the database and",
                                     "keeps its folder locked. Try again when it", "is done."}});
  }
  const JournalRecovery recovery = CompleteJournal(folder);
  // A journal whose renames are all done leaves the new database whole.
  if (recovery.Found && !recovery.Completed && !recovery.OnlyRemovalLeft) {
    RefuseDataFile(
        m, DataFileFault{std::string(kJournalFile),
                         false,
                         {"A database build was cut short, and what it",
                          "left cannot be completed here:", Clipped(recovery.Problem + ".")}});
  }
  return std::move(*lock);
}

DatabaseStamp StampDatabase(const std::filesystem::path& folder) {
  DatabaseStamp stamp;
  for (std::size_t i = 0; i < kDataFiles.size(); ++i) {
    const auto path = FindDataFile(folder, kDataFiles[i]);
    struct stat status {};
    if (!path || stat(path->c_str(), &status) != 0) continue;
    stamp.Files[i] = {
        static_cast<std::int64_t>(status.st_dev), static_cast<std::int64_t>(status.st_ino),
        static_cast<std::int64_t>(status.st_size), static_cast<std::int64_t>(status.st_mtim.tv_sec),
        static_cast<std::int64_t>(status.st_mtim.tv_nsec)};
  }
  return stamp;
}

void RefuseReplacedDatabase(Machine& m, const std::filesystem::path& folder,
                            const DatabaseStamp& atStart) {
  const DatabaseStamp now = StampDatabase(folder);
  for (std::size_t i = 0; i < kDataFiles.size(); ++i) {
    if (now.Files[i] == atStart.Files[i]) continue;
    RefuseDataFile(m, DataFileFault{std::string(kDataFiles[i]),
                                    false,
                                    {"It was replaced while the program ran.",
                                     "Start the program again to use the new", "database."}});
  }
}

}  // namespace vantrel
