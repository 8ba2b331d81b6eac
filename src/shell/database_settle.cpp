/*
 * Locks the database folder, finishes any replacement its journal records, and hands the lock to
 * the caller. The lock comes first, so the journal is worked on only while this program holds the
 * folder.
 */
#include "shell/database_settle.h"

#include <string>

#include "cardfile/data_files.h"
#include "cards/card_context.h"

namespace vantrel {
namespace {

constexpr std::size_t kLineWidth = 48;  // of the file-error box

std::string Clipped(std::string line) {
  // The problem text varies in length; anything past 48 characters is dropped, and shorter text is
  // left as it is.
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
  if (recovery.found && !recovery.completed && !recovery.onlyRemovalLeft) {
    RefuseDataFile(
        m, DataFileFault{std::string(kJournalFile),
                         false,
                         {"A database build was cut short, and what it",
                          "left cannot be completed here:", Clipped(recovery.problem + ".")}});
  }
  // Ownership passes to the caller, so the folder stays locked past this return.
  return std::move(*lock);
}

}  // namespace vantrel
