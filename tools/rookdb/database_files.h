#pragma once
// The four files of a card database as bytes: encoding and decoding their
// records, writing them all, reading them back.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cardfile/data_files.h"
#include "cardfile/database_journal.h"
#include "database.h"

namespace vantrel::rookdb {

// File images.
std::string EncodeIndexFile(const std::vector<IndexEntry>& index);
std::string EncodePlayerFile(const std::vector<PlayerRecord>& players);
std::string EncodeYearFile(const std::vector<YearEntry>& years);

// Writes the four files into `dir` (created if missing) so that the folder
// holds the whole old database or the whole new one however the writer ends
// (ReplaceDatabaseFiles). Throws std::runtime_error saying what failed.
// `onStep` is called after each step (tests stop the writer there).
void WriteDatabase(const Database& db, const std::filesystem::path& dir,
                   const ReplaceStepHook& onStep = {});

// What a command does with a database folder once it is settled.
enum class FolderUse { kRead, kWrite };

// Readies `dir` for reading or writing: takes its shared lock, completes a
// replacement that was cut short (or sets aside a journal that no longer
// fits the folder's files) and removes the temporary files of one killed
// before its journal existed, saying so on `err`. `ready` is false, with the
// reason said, when the folder cannot be used: it cannot be read (or, to
// write, locked), its journal cannot be completed, or another writer holds
// it. A reader keeps `lock` while it reads the files so that no build
// renames between them, and lets it go before it writes its output (a
// writer lets it go at once: the replacement takes the lock alone). Where
// the file system takes no locks, a reader reads without one.
struct SettledDatabase {
  bool ready = false;
  std::optional<FolderLock> lock;
};
SettledDatabase SettleDatabaseFolder(const std::filesystem::path& dir, FolderUse use,
                                     std::ostream& err);

// Why `dir` cannot be used now, in words for a message after "rookdb: ".
std::string LockFailureText(const std::filesystem::path& dir, const LockFailure& failure,
                            FolderUse use);

// The raw contents of the four files; a file that is missing (or cannot be
// read) has none. Each is the file the program would open (FindDataFile).
struct DatabaseFiles {
  std::optional<std::string> index;
  std::optional<std::string> players;
  std::optional<std::string> years;
  std::optional<std::string> cardMfg;
  // The lengths of the files found but not read, as they are longer than
  // their kind can be (cardfile/file_limits.h).
  std::map<std::string, std::uintmax_t, std::less<>> tooLong;
};
// Why the file `name` has no contents: "missing", or its length.
std::string WhyUnread(const DatabaseFiles& files, std::string_view name);
DatabaseFiles ReadDatabaseFiles(const std::filesystem::path& dir);

// Whole records of a file image (a trailing part is left out).
std::vector<IndexEntry> DecodeIndexFile(std::string_view bytes);
std::vector<PlayerRecord> DecodePlayerFile(std::string_view bytes);
std::vector<YearEntry> DecodeYearFile(std::string_view bytes);

}  // namespace vantrel::rookdb
