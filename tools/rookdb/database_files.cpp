/*
 * Moves a card database between records in memory and the four files of a folder. Writing encodes
 * all four files first and passes them together to ReplaceDatabaseFiles. Reading returns raw
 * bytes, notes files that are too long instead of throwing, and leaves decoding to separate
 * functions. SettleDatabaseFolder prepares a folder for either: it takes the lock, settles the
 * journal of an interrupted build, removes leftovers, and passes the lock on only when the folder
 * is ready.
 */
#include "database_files.h"

#include <array>
#include <cerrno>
#include <fstream>
#include <map>
#include <ostream>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "base/file_io.h"
#include "base/file_lookup.h"
#include "base/terminal_text.h"
#include "cardfile/file_limits.h"

namespace vantrel::rookdb {
namespace fs = std::filesystem;
namespace {

// Appends by length, not as a C string, so zero bytes inside a record are kept.
template <std::size_t kSize>
void AppendRecord(std::string& out, const std::array<std::uint8_t, kSize>& bytes) {
  out.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// `size` must not be 0. Only whole records are decoded: with a size of 10, 25 bytes give two
// records and the last 5 are ignored. The span passed to `decode` points into `bytes`, so a record
// must not hold on to it.
template <typename Record, typename Decode>
std::vector<Record> DecodeFile(std::string_view bytes, std::size_t size, Decode decode) {
  std::vector<Record> records;
  records.reserve(bytes.size() / size);
  for (std::size_t off = 0; off + size <= bytes.size(); off += size) {
    records.push_back(decode(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(bytes.data() + off), size)));
  }
  return records;
}

// The file `name` of `dir`, when it is a regular file no longer than its
// kind can be; the length of a longer one goes to `tooLong`, unread. At most
// one byte past the limit is read, even of a file that grows meanwhile.
std::optional<std::string> ReadDataFile(
    const fs::path& dir, std::string_view name,
    std::map<std::string, std::uintmax_t, std::less<>>& tooLong) {
  const auto path = FindDataFile(dir, name);
  std::error_code ec;
  // An empty result without an entry in `tooLong` means that the file was not found, is not a
  // regular file or could not be read; WhyUnread calls all of these missing.
  if (!path || !fs::is_regular_file(*path, ec)) return std::nullopt;
  const std::uintmax_t limit = MaxDataFileBytes(name);
  const std::uintmax_t length = fs::file_size(*path, ec);
  // On failure file_size returns the largest possible value, so `ec` is tested first; otherwise
  // the failure would be recorded as an enormous file.
  if (!ec && length > limit) {
    tooLong[std::string(name)] = length;
    return std::nullopt;
  }
  std::ifstream in(*path, std::ios::binary);
  if (!in) return std::nullopt;
  auto bytes = ReadAtMost(in, limit);
  // Catches a file that grew after it was measured, or whose length could not be had. The length
  // recorded is then what was read, one byte past the limit, not the file's full length.
  if (bytes && bytes->size() > limit) {
    tooLong[std::string(name)] = bytes->size();
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

// Records follow each other with no header or separator, so a record's place in the vector decides
// its place in the file.
std::string EncodeIndexFile(const std::vector<IndexEntry>& index) {
  std::string out;
  for (const auto& entry : index) AppendRecord(out, EncodeIndexEntry(entry));
  return out;
}

// The order must be kept: the index and year entries refer to a player by record number, which is
// the position in this file counted from 1.
std::string EncodePlayerFile(const std::vector<PlayerRecord>& players) {
  std::string out;
  for (const auto& player : players) AppendRecord(out, EncodePlayerRecord(player));
  return out;
}

std::string EncodeYearFile(const std::vector<YearEntry>& years) {
  std::string out;
  for (const auto& entry : years) AppendRecord(out, EncodeYearEntry(entry));
  return out;
}

std::vector<IndexEntry> DecodeIndexFile(std::string_view bytes) {
  return DecodeFile<IndexEntry>(
      bytes, kIndexRecordSize, [](std::span<const std::uint8_t> r) { return DecodeIndexEntry(r); });
}

// Record n of the file becomes element n - 1, which is where a PlayerRecNo of n must be looked up.
std::vector<PlayerRecord> DecodePlayerFile(std::string_view bytes) {
  return DecodeFile<PlayerRecord>(bytes, kPlayerRecordSize, [](std::span<const std::uint8_t> r) {
    return DecodePlayerRecord(r);
  });
}

std::vector<YearEntry> DecodeYearFile(std::string_view bytes) {
  return DecodeFile<YearEntry>(bytes, kYearRecordSize,
                               [](std::span<const std::uint8_t> r) { return DecodeYearEntry(r); });
}

void WriteDatabase(const Database& db, const fs::path& dir, const ReplaceStepHook& onStep) {
  std::error_code ec;
  // The error is only collected here; the test below decides, so a folder that already exists is
  // accepted and a path that is some other kind of file is refused.
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir)) {
    throw std::runtime_error("cannot create the directory " + dir.string() +
                             (ec ? ": " + ec.message() : ""));
  }
  // All four images are complete before the replacement starts, so an exception while encoding
  // leaves the old files as they were. It also passes to the caller without the prefix added
  // below.
  const NewFile files[] = {
      {std::string(kIndexFile), EncodeIndexFile(db.index)},
      {std::string(kPlayerFile), EncodePlayerFile(db.players)},
      {std::string(kYearFile), EncodeYearFile(db.years)},
      {std::string(kCardMfgFile), FormatYearSets(db.cardMfg)},
  };
  try {
    ReplaceDatabaseFiles(dir, files, onStep);
  } catch (const std::exception& e) {
    // Any standard exception, filesystem errors included, leaves as std::runtime_error, the one
    // type the header promises.
    throw std::runtime_error(std::string("cannot write the database: ") + e.what());
  }
}

// A busy folder and one without locks have their own texts; for kFolder the system's error code
// decides. `use` changes only the last, general message.
std::string LockFailureText(const fs::path& dir, const LockFailure& failure, FolderUse use) {
  const std::string shown = TerminalSafe(dir.string());
  switch (failure.kind) {
    case LockFailure::Kind::kBusy:
      return shown + " is being written by another program; try again when it is done";
    case LockFailure::Kind::kNoLocks:
      return "cannot lock " + shown + ": its file system takes no locks (" +
             ReasonText(failure.error) + ")";
    case LockFailure::Kind::kFolder:
      break;
  }
  if (failure.error == ENOENT) return shown + ": no such folder";
  if (failure.error == ENOTDIR) return shown + " is not a folder";
  // A folder that cannot be opened cannot be locked, and a build without
  // the lock could mix its files with another's.
  return (use == FolderUse::kWrite ? "cannot lock " : "cannot read ") + shown + ": " +
         ReasonText(failure.error);
}

namespace {

// Says what settling `dir` did to a journal it found.
bool ReportRecovery(const fs::path& dir, const JournalRecovery& recovery, std::ostream& err) {
  // Returns whether the caller may go on. False comes only from a journal that was found but
  // neither completed, set aside nor left with just its removal to do; with no journal nothing is
  // printed.
  const std::string shown = TerminalSafe(dir.string());
  const std::string journal = TerminalSafe((dir / kJournalFile).string());
  // Tested first, so that a journal set aside counts as settled whatever the other flags say.
  if (!recovery.setAside.empty()) {
    err << "rookdb: " << journal << " of an interrupted build no longer fits the files in " << shown
        << ", which were replaced since; kept them and set aside:";
    for (const std::string& name : recovery.setAside) err << " " << TerminalSafe(name);
    err << "\n";
    return true;
  }
  if (recovery.found && !recovery.completed && !recovery.onlyRemovalLeft) {
    err << "rookdb: " << journal
        << " of an interrupted build cannot be completed: " << TerminalSafe(recovery.problem)
        << "\n";
    // Depends on the exact wording of `problem`; if that text changes where it is set, this hint
    // silently disappears.
    if (recovery.problem == "it is damaged")
      err << "rookdb: `rookdb set-aside " << shown << "` moves it and its files aside\n";
    return false;
  }
  if (recovery.completed) {
    err << "rookdb: completed the interrupted build recorded in " << journal << "\n";
  } else if (recovery.onlyRemovalLeft) {
    // Only a warning, as the build itself is complete and the folder can be used.
    err << "rookdb: warning: " << journal << " (of a build that is complete) "
        << TerminalSafe(recovery.problem) << "\n";
  }
  return true;
}

}  // namespace

// `ready` starts out false, so each early return reports failure, and any lock held by `settled`
// is let go with it.
SettledDatabase SettleDatabaseFolder(const fs::path& dir, FolderUse use, std::ostream& err) {
  SettledDatabase result;
  SettledFolder settled = SettleFolder(dir, SleepingWait(kLockWaitSeconds));
  if (settled.failure) {
    err << "rookdb: " << LockFailureText(dir, *settled.failure, use) << "\n";
    return result;
  }
  if (!ReportRecovery(dir, settled.recovery, err)) return result;
  const std::string shown = TerminalSafe(dir.string());
  // Must come after the journal is settled: when it cannot be completed the function has already
  // returned, and the files it may still need stay in place. `settled` still holds its lock, if it
  // has one, during the removal.
  const Leftovers leftovers = RemoveLeftoverFiles(dir);
  if (!leftovers.removed.empty()) {
    err << "rookdb: removed what an interrupted build left in " << shown << ":";
    for (const std::string& name : leftovers.removed) err << " " << TerminalSafe(name);
    err << "\n";
  }
  if (!leftovers.kept.empty()) {
    err << "rookdb: kept in " << shown << ":";
    for (const std::string& name : leftovers.kept) err << " " << TerminalSafe(name);
    err << " (an earlier rookdb's copies of replaced files; remove them once the database"
           " checks out)\n";
  }
  result.ready = true;
  // Handed over last; from here the caller decides how long the folder stays locked.
  result.lock = std::move(settled.lock);
  return result;
}

// The files are read one after another, so the lock from SettleDatabaseFolder should be held
// throughout, or a build could replace them between two reads. One file without contents does not
// stop the others.
DatabaseFiles ReadDatabaseFiles(const fs::path& dir) {
  DatabaseFiles files;
  files.index = ReadDataFile(dir, kIndexFile, files.tooLong);
  files.players = ReadDataFile(dir, kPlayerFile, files.tooLong);
  files.years = ReadDataFile(dir, kYearFile, files.tooLong);
  files.cardMfg = ReadDataFile(dir, kCardMfgFile, files.tooLong);
  return files;
}

// Ask only about a file that has no contents: one that was read is not in `tooLong` either and
// would be called missing.
std::string WhyUnread(const DatabaseFiles& files, std::string_view name) {
  const auto it = files.tooLong.find(name);
  if (it == files.tooLong.end()) return "missing";
  return std::to_string(it->second) + " bytes, more than the " +
         std::to_string(MaxDataFileBytes(name)) + " this file can be; not read";
}

}  // namespace vantrel::rookdb
