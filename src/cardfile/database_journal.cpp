#include "cardfile/database_journal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "base/file_io.h"
#include "base/file_lookup.h"
#include "cardfile/data_files.h"

namespace vantrel {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kJournalHeader = "VANTREL DATABASE JOURNAL 1";
constexpr std::string_view kJournalEnd = "END";
// A journal lists four short lines; anything much larger is not one.
constexpr std::size_t kMostJournalBytes = 4096;

// The names a replacement gives its files, and the suffixes of its
// temporary names.
bool IsReplacedName(std::string_view name) {
  return name == kJournalFile ||
         std::find(kDataFiles.begin(), kDataFiles.end(), name) != kDataFiles.end();
}

bool IsRandomPart(std::string_view text) {
  // FreshSibling writes a 64-bit number in lower-case hexadecimal.
  return !text.empty() && text.size() <= 16 && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
  });
}

// Whether `name` is ".FILE.HEX" + `ending` for the file `file` (or any of
// the replaced names when `file` is empty).
bool IsTemporaryName(std::string_view name, std::string_view ending, std::string_view file = {}) {
  if (name.size() < 1 + ending.size() || name.front() != '.' || !name.ends_with(ending))
    return false;
  name = name.substr(1, name.size() - 1 - ending.size());
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view base = name.substr(0, dot);
  if (!IsRandomPart(name.substr(dot + 1))) return false;
  return file.empty() ? IsReplacedName(base) : base == file;
}

bool SyncFolder(const fs::path& dir) {
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = fsync(fd) == 0;
  close(fd);
  return synced;
}

struct JournalEntry {
  std::string source;  // the new file's temporary name
  std::string target;
};

std::string JournalText(const std::vector<JournalEntry>& entries) {
  std::string text(kJournalHeader);
  text += '\n';
  for (const JournalEntry& e : entries) text += e.source + " " + e.target + "\n";
  text += kJournalEnd;
  text += '\n';
  return text;
}

// The entries of a whole journal; nothing when the text is not one.
std::optional<std::vector<JournalEntry>> ParseJournal(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;  // cut short
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  if (lines.size() < 3 || lines.front() != kJournalHeader || lines.back() != kJournalEnd)
    return std::nullopt;
  std::vector<JournalEntry> entries;
  for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const auto space = line.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    JournalEntry e{std::string(line.substr(0, space)), std::string(line.substr(space + 1))};
    // Only the replacement's own names: a journal can never move anything else.
    if (e.target == kJournalFile || !IsReplacedName(e.target) ||
        !IsTemporaryName(e.source, ".new", e.target))
      return std::nullopt;
    for (const JournalEntry& before : entries)
      if (before.target == e.target) return std::nullopt;
    entries.push_back(std::move(e));
  }
  return entries;
}

// What lstat says of `path`: 0 with the status, or the error.
int Status(const fs::path& path, struct stat& status) {
  return lstat(path.c_str(), &status) == 0 ? 0 : errno;
}

}  // namespace

FolderLock::~FolderLock() {
  if (fd_ >= 0) close(fd_);
}

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

std::optional<FolderLock> FolderLock::Acquire(const fs::path& dir, double waitSeconds) {
  FolderLock lock;
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return lock;
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(waitSeconds));
  for (;;) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
      lock.fd_ = fd;
      return lock;
    }
    const int error = errno;
    if (error == EINTR) continue;
    if (error != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
      close(fd);
      if (error == EWOULDBLOCK) return std::nullopt;
      return lock;  // no locks here
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

JournalRecovery CompleteJournal(const fs::path& dir) {
  JournalRecovery recovery;
  const fs::path journal = dir / kJournalFile;
  struct stat status {};
  const int missing = Status(journal, status);
  if (missing == ENOENT || missing == ENOTDIR) return recovery;
  recovery.found = true;
  if (missing != 0) {
    recovery.problem = "it cannot be read: " + ReasonText(missing);
    return recovery;
  }
  if (!S_ISREG(status.st_mode) || static_cast<std::uintmax_t>(status.st_size) > kMostJournalBytes) {
    recovery.problem = "it is damaged";
    return recovery;
  }
  const std::optional<std::string> text = ReadWholeFile(journal);
  if (!text) {
    recovery.problem = "it cannot be read";
    return recovery;
  }
  const auto entries = ParseJournal(*text);
  if (!entries) {
    recovery.problem = "it is damaged";
    return recovery;
  }
  // Every new file was whole before the journal existed: a source still
  // there is renamed, one that is gone was renamed already.
  bool renamed = false;
  for (const JournalEntry& e : *entries) {
    const fs::path source = dir / e.source;
    const int gone = Status(source, status);
    if (gone == ENOENT) continue;
    if (gone == 0 && !S_ISREG(status.st_mode)) {
      recovery.problem = e.source + " is not a plain file";
      return recovery;
    }
    if (gone == 0 && rename(source.c_str(), (dir / e.target).c_str()) == 0) {
      renamed = true;
      continue;
    }
    const int error = gone != 0 ? gone : errno;
    recovery.problem = e.target + " cannot be replaced: " + ReasonText(error);
    return recovery;
  }
  if (renamed) SyncFolder(dir);
  if (unlink(journal.c_str()) != 0 && errno != ENOENT) {
    const int error = errno;
    recovery.problem = "it cannot be removed: " + ReasonText(error);
    recovery.onlyRemovalLeft = !renamed;
    return recovery;
  }
  SyncFolder(dir);
  recovery.completed = true;
  return recovery;
}

Leftovers RemoveLeftoverFiles(const fs::path& dir) {
  Leftovers found;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const bool isNew = IsTemporaryName(name, ".new");
    if (!isNew && !IsTemporaryName(name, ".old")) continue;
    struct stat status {};
    if (Status(it->path(), status) != 0 || !S_ISREG(status.st_mode)) continue;
    if (!isNew) {
      found.kept.push_back(name);
    } else if (unlink(it->path().c_str()) == 0) {
      found.removed.push_back(name);
    }
  }
  std::sort(found.removed.begin(), found.removed.end());
  std::sort(found.kept.begin(), found.kept.end());
  if (!found.removed.empty()) SyncFolder(dir);
  return found;
}

void ReplaceDatabaseFiles(const fs::path& dir, std::span<const NewFile> files,
                          const ReplaceStepHook& onStep) {
  const auto lock = FolderLock::Acquire(dir, kLockWaitSeconds);
  if (!lock) throw std::runtime_error(dir.string() + " is being written by another program");
  const JournalRecovery recovery = CompleteJournal(dir);
  if (recovery.found && !recovery.completed) {
    throw std::runtime_error("an interrupted build left " + (dir / kJournalFile).string() +
                             " and it cannot be completed: " + recovery.problem);
  }
  for (const NewFile& file : files) {
    struct stat status {};
    if (Status(dir / file.name, status) == 0 && S_ISDIR(status.st_mode))
      throw std::runtime_error("cannot replace " + (dir / file.name).string() + ": it is a folder");
  }

  // Nothing of the old database changes until the journal is in place; a
  // failure before then takes back what was written (the pending files
  // remove themselves).
  std::vector<PendingFile> written;
  written.reserve(files.size());
  std::vector<JournalEntry> entries;
  for (const NewFile& file : files) {
    written.emplace_back(dir / file.name, file.bytes, /*synced=*/true);
    entries.push_back({written.back().Path().filename().string(), file.name});
    if (onStep) onStep("write " + file.name);
  }
  PendingFile journal(dir / kJournalFile, JournalText(entries), /*synced=*/true);
  if (onStep) onStep("write " + std::string(kJournalFile));
  // The new files' names reach the disk before the journal that lists them:
  // a journal whose source is missing reads as a rename already done.
  SyncFolder(dir);
  journal.Commit();
  // The journal owns the new files now: whatever happens, they stay.
  for (PendingFile& file : written) file.Keep();
  SyncFolder(dir);
  if (onStep) onStep("journal");

  // From here on the new database is the folder's: a failure leaves the
  // journal for the next run to complete.
  for (const JournalEntry& e : entries) {
    if (rename((dir / e.source).c_str(), (dir / e.target).c_str()) != 0) {
      const int error = errno;
      throw std::runtime_error("cannot replace " + (dir / e.target).string() + ": " +
                               ReasonText(error) + "; the next run completes it from " +
                               (dir / kJournalFile).string());
    }
    if (onStep) onStep("rename " + e.target);
  }
  SyncFolder(dir);
  if (onStep) onStep("synced");
  if (unlink((dir / kJournalFile).c_str()) != 0) {
    const int error = errno;
    throw std::runtime_error("cannot remove " + (dir / kJournalFile).string() + ": " +
                             ReasonText(error));
  }
  // A journal that comes back after a crash lists only renames that are done:
  // the next run just removes it.
  if (onStep) onStep("done");
}

SettledFolder SettleFolder(const std::filesystem::path& dir) {
  SettledFolder settled;
  settled.lock = FolderLock::Acquire(dir, kLockWaitSeconds);
  if (settled.lock) settled.recovery = CompleteJournal(dir);
  return settled;
}

}  // namespace vantrel
