#pragma once
// The four files of a card database as bytes: encoding and decoding their
// records, writing them all, reading them back.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cardfile/data_files.h"
#include "database.h"

namespace vantrel::rookdb {

// File images.
std::string EncodeIndexFile(const std::vector<IndexEntry>& index);
std::string EncodePlayerFile(const std::vector<PlayerCards>& players);
std::string EncodeYearFile(const std::vector<YearEntry>& years);

// Writes the four files into `dir` (created if missing): each to a temporary
// name first, then all renamed into place; on any failure the files that were
// in `dir` before are put back. Throws std::runtime_error saying what failed.
void WriteDatabase(const Database& db, const std::filesystem::path& dir);

// The raw contents of the four files; a file that is missing (or cannot be
// read) has none. Each is the file the program would open (FindDataFile).
struct DatabaseFiles {
  std::optional<std::string> Index;
  std::optional<std::string> Players;
  std::optional<std::string> Years;
  std::optional<std::string> CardMfg;
  // The lengths of the files found but not read, as they are longer than
  // their kind can be (cardfile/file_limits.h).
  std::map<std::string, std::uintmax_t, std::less<>> TooLong;
};
// Why the file `name` has no contents: "missing", or its length.
std::string WhyUnread(const DatabaseFiles& files, std::string_view name);
DatabaseFiles ReadDatabaseFiles(const std::filesystem::path& dir);

// Whole records of a file image (a trailing part is left out).
std::vector<IndexEntry> DecodeIndexFile(std::string_view bytes);
std::vector<PlayerCards> DecodePlayerFile(std::string_view bytes);
std::vector<YearEntry> DecodeYearFile(std::string_view bytes);

}  // namespace vantrel::rookdb
