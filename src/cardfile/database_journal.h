#pragma once
// Replacing the four files of a card database so that a folder only ever
// holds the whole old database or the whole new one, whenever the writer is
// stopped, and the recovery that finishes a replacement cut short.
//
// A replacement writes every new file complete and synced under a fresh
// hidden name (".ROOK.IDX.RANDOM.new"), then the journal (ROOK.JNL, itself
// written under such a name, synced and renamed into place, so it is either
// absent or whole) listing each new file, its target, and what both files
// are (file number, length, times), then renames the new files onto
// their targets and removes the journal. Until the journal exists nothing of
// the old database has changed; once it exists every new file is whole, so
// whoever finds it completes the renames, as long as the targets are still
// the files the build found (a database put in place since is not
// overwritten). The writer holds the folder's lock alone throughout, and
// readers share it while they open the files, so nobody opens the files
// between two renames.

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vantrel {

inline constexpr std::string_view kJournalFile = "ROOK.JNL";

// Readers share a folder's lock, a writer holds it alone.
enum class LockKind { kShared, kExclusive };

// Why a folder's lock was not taken.
struct LockFailure {
  enum class Kind {
    kBusy,     // another program held a lock that excludes it for the whole wait
    kFolder,   // the folder cannot be opened (missing, not a folder, no access)
    kNoLocks,  // the folder's file system takes no locks
  };
  Kind kind = Kind::kBusy;
  int error = 0;  // the system's reason, for kFolder and kNoLocks
};

// Called between two tries of a lock another program holds: it waits a
// little (a sleep, or the screen's idle wait) and says whether to try again.
using LockWait = std::function<bool()>;

// Sleeps a little between two tries, for `seconds` in all from its making.
LockWait SleepingWait(double seconds);

// How long the program and rookdb wait for another program's lock.
inline constexpr double kLockWaitSeconds = 10;

// A lock (flock) on a folder itself, so no lock file is left behind and a
// read-only folder can be locked too. The system drops it when its holder
// ends, however it ends.
class FolderLock {
 public:
  ~FolderLock();
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Locks `dir`; while another program holds a lock that excludes this one,
  // `wait` runs between two tries until it says to stop.
  static std::variant<FolderLock, LockFailure> Acquire(const std::filesystem::path& dir,
                                                       LockKind kind, const LockWait& wait);
  // Turns the lock into one of `kind`, waiting as Acquire does; false when
  // another program kept it from that (the lock then stays as it was, or, on
  // the way to exclusive, may be none: the caller takes it again).
  bool Convert(LockKind kind, const LockWait& wait);

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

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
  // The journal no longer matched the folder's files (they were replaced
  // after the build was cut short): it and its new files were set aside
  // under these names, and the folder's files were left as they are.
  std::vector<std::string> setAside;
};

// Completes the replacement recorded in `dir`'s journal, if there is one.
// The caller holds the folder's lock alone. A renaming is completed only
// while each target is still the file the build found, or already the new
// one; otherwise the journal and its files are set aside (SetJournalAside).
JournalRecovery CompleteJournal(const std::filesystem::path& dir);

// Moves `dir`'s journal, and the new files it lists (or, when it cannot be
// read, every temporary file a replacement makes), aside under names that
// end in ".aside": the folder is then as if no build had been cut short.
// Returns the names given; throws std::runtime_error saying what failed.
// The caller holds the folder's lock alone.
std::vector<std::string> SetJournalAside(const std::filesystem::path& dir);

// A reader's look at a database folder before it reads the files: its
// shared lock, and any replacement cut short completed (or set aside) under
// the lock held alone for that moment.
struct SettledFolder {
  std::optional<FolderLock> lock;      // none where the file system takes no locks
  std::optional<LockFailure> failure;  // why the folder cannot be read now
  JournalRecovery recovery;            // of the journal found, if any
  // Whether the files may be read: the folder is locked (or cannot be),
  // and it holds no journal, or one whose renames are all done (the new
  // database is whole), or one set aside (the old one is).
  bool Readable() const {
    return !failure && (!recovery.found || recovery.completed || recovery.onlyRemovalLeft ||
                        !recovery.setAside.empty());
  }
};

// Locks `dir` for reading (with `wait` between tries while a writer holds
// it) and completes its journal, if it holds one.
SettledFolder SettleFolder(const std::filesystem::path& dir, const LockWait& wait);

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
// only regular files. The caller holds the folder's lock (a shared one is
// enough: a writer makes such files only while it holds the lock alone) and
// has completed any journal first.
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
// locks the folder (refusing to go on without its lock), completes any
// journal found, writes, renames. Throws std::runtime_error saying what
// failed; a failure before the journal exists leaves the folder as it was,
// one after it leaves the journal for the next run to complete.
void ReplaceDatabaseFiles(const std::filesystem::path& dir, std::span<const NewFile> files,
                          const ReplaceStepHook& onStep = {});

}  // namespace vantrel
