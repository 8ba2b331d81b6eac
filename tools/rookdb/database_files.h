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

// Readies `dir` for reading or writing: completes a replacement that was cut
// short and removes the temporary files of one killed before its journal
// existed, saying so on `err`. Returns the folder's lock, which a reader keeps
// while it reads the files so that no build renames between them (a writer
// lets it go first: the replacement takes the lock itself). Nothing, with
// the reason said, when the folder cannot be used (its journal cannot be
// completed, or another writer holds it). A folder that does not exist needs
// nothing.
std::optional<FolderLock> SettleDatabaseFolder(const std::filesystem::path& dir, std::ostream& err);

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
