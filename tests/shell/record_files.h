/*
 * Encodes index, year and player records to bytes and writes them as the four files of a database
 * folder. WriteRecordFiles makes the entries, and each encoder joins its records in the order
 * given, with nothing between them. All entries point at players numbered from 1, the order in
 * which PlayerFile writes them.
 */
#pragma once
// Card database files written record by record, for tests that need exact
// record counts or broken files rather than a database built from a
// checklist.

#include <filesystem>
#include <string>
#include <vector>

#include "cardfile/cardmfg.h"
#include "cardfile/records.h"
#include "support/fixture_db.h"

namespace vantrel::test {

inline std::string IndexFile(const std::vector<IndexEntry>& entries) {
  std::string bytes;
  for (const IndexEntry& e : entries) {
    const auto r = EncodeIndexEntry(e);
    bytes.append(r.begin(), r.end());
  }
  return bytes;
}

inline std::string YearFile(const std::vector<YearEntry>& entries) {
  std::string bytes;
  for (const YearEntry& e : entries) {
    const auto r = EncodeYearEntry(e);
    bytes.append(r.begin(), r.end());
  }
  return bytes;
}

// Player i gets one Fleer card, of 1985 and numbered i, so the number stays unique up to the int16
// limit.
inline std::string PlayerFile(int players) {
  std::string bytes;
  for (int i = 1; i <= players; ++i) {
    PlayerRecord p;
    p.lastName = "Player" + std::to_string(i);
    p.firstName = "Test";
    p.Card(CardSet::kFleer).year = 1985;
    p.Card(CardSet::kFleer).cardNo = static_cast<std::int16_t>(i);
    const auto r = EncodePlayerRecord(p);
    bytes.append(r.begin(), r.end());
  }
  return bytes;
}

// `indexEntries` entries and `yearEntries` entries over `players` players.
inline void WriteRecordFiles(const std::filesystem::path& dir, int players, int indexEntries,
                             int yearEntries) {
  // Entries go round the players in turn: with 5 players, entries 0 to 6 get 1, 2, 3, 4, 5, 1, 2.
  // `players` must not be 0 when entries are asked for, as the remainder would divide by it. The
  // name keys are all equal, so the index is in key order whatever its length.
  std::vector<IndexEntry> index;
  for (int i = 0; i < indexEntries; ++i)
    index.push_back(
        {PadField("Player", kNameKeyLength), static_cast<std::int16_t>(i % players + 1)});
  std::vector<YearEntry> years;
  for (int i = 0; i < yearEntries; ++i)
    years.push_back(
        {1985, static_cast<std::int16_t>(i % players + 1), 4, static_cast<std::int16_t>(i + 1)});
  WriteBytes(dir / "ROOK.IDX", IndexFile(index));
  WriteBytes(dir / "ROOK.DAT", PlayerFile(players));
  WriteBytes(dir / "YEAR.DAT", YearFile(years));
  std::vector<YearSets> sets;
  // Each year in the range gets an entry, and those other than 1985 get an empty string.
  for (int y = kFirstYear; y <= kLastYear; ++y)
    sets.push_back({std::to_string(y), y == 1985 ? "4" : ""});
  WriteBytes(dir / "CARDMFG.DAT", FormatYearSets(sets));
}

}  // namespace vantrel::test
