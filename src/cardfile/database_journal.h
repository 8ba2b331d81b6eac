#pragma once
// Replacing the four files of a card database so that a folder only ever
// holds the whole old database or the whole new one, whenever the writer is
// stopped, and the recovery that finishes a replacement cut short.
//
// A replacement writes every new file complete and synced under a fresh
// hidden name (".ROOK.IDX.RANDOM.new"), then the journal (ROOK.JNL, itself
// written under such a name, synced and renamed into place, so it is either
// absent or whole) listing each new file and its target, then renames the
// new files onto their targets and removes the journal. Until the journal
// exists nothing of the old database has changed; once it exists every new
// file is whole, so whoever finds it completes the renames. The writer holds
// an exclusive lock on the folder throughout, and readers take it while they
// recover and open the files, so nobody opens the files between two renames.

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

inline constexpr std::string_view kJournalFile = "ROOK.JNL";

// An exclusive lock (flock) on a folder itself, so no lock file is left
// behind and a read-only folder can be locked too. The system drops it when
// its holder ends, however it ends.
class FolderLock {
 public:
  FolderLock() = default;
  ~FolderLock();
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Locks `dir`, waiting up to `waitSeconds` for another holder to let go.
  // A folder that cannot be opened, or a file system without locks, gives
  // an unheld lock (there is then nothing to guard, or no way to); a holder
  // that keeps the lock longer gives nothing.
  static std::optional<FolderLock> Acquire(const std::filesystem::path& dir, double waitSeconds);

 private:
  int fd_ = -1;
};

// How long the program and rookdb wait for another writer's lock.
inline constexpr double kLockWaitSeconds = 10;

// What finishing an interrupted replacement did.
struct JournalRecovery {
  bool found = false;      // a journal was there
  bool completed = false;  // its renames are all done and it is gone
  // Why it could not be completed (a damaged journal, a rename or removal
  // refused); empty otherwise.
  std::string problem;
  // The journal is still there but every rename it lists is done, so the
  // folder holds the whole new database (a read-only folder, say).
  bool onlyRemovalLeft = false;
};

// Completes the replacement recorded in `dir`'s journal, if there is one.
// The caller holds the folder's lock.
JournalRecovery CompleteJournal(const std::filesystem::path& dir);

// A reader's look at a database folder before it reads the files: the
// folder's lock, and any replacement cut short completed under it.
struct SettledFolder {
  std::optional<FolderLock> lock;  // nothing: another holder kept it too long
  JournalRecovery recovery;        // of the journal found, if any
  // Whether the files may be read: the folder is locked, and it holds no
  // journal, or one whose renames are all done (the new database is whole).
  bool Readable() const {
    return lock && (!recovery.found || recovery.completed || recovery.onlyRemovalLeft);
  }
};

// Locks `dir` (waiting up to kLockWaitSeconds for a writer) and completes
// its journal, if it holds one.
SettledFolder SettleFolder(const std::filesystem::path& dir);

// What RemoveLeftoverFiles found, by name.
struct Leftovers {
  std::vector<std::string> removed;
  // ".FILE.HEX.old": an earlier rookdb moved each old file aside under such a
  // name before it put the new one in place, so one may be the only copy of
  // a file. They are never removed, only named.
  std::vector<std::string> kept;
};

// Removes the temporary files that a replacement killed before its journal
// existed leaves behind: exactly the names ".FILE.HEX.new", with FILE one of
// the four data files or the journal and HEX what FreshSibling makes, and
// only regular files. The caller holds the folder's lock and has completed
// any journal first.
Leftovers RemoveLeftoverFiles(const std::filesystem::path& dir);

// One new file: its name in the folder and its bytes.
struct NewFile {
  std::string name;
  std::string bytes;
};

// Called after each step of a replacement with a word for the step; tests
// stop the writer there.
using ReplaceStepHook = std::function<void(std::string_view step)>;

// Replaces the files of `dir` (which must exist) with `files`, as above:
// locks the folder, completes any journal found, writes, renames. Throws
// std::runtime_error saying what failed; a failure before the journal
// exists leaves the folder as it was, one after it leaves the journal for
// the next run to complete.
void ReplaceDatabaseFiles(const std::filesystem::path& dir, std::span<const NewFile> files,
                          const ReplaceStepHook& onStep = {});

}  // namespace vantrel
