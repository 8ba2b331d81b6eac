// The program's start-up load of a card database: ROOK.IDX, ROOK.DAT,
// YEAR.DAT and CARDMFG.DAT from one folder, then the reads the searches make
// on the tables it accepted.
//
// Input: the four files in that order, cut at "~~~~"; fewer parts leave the
// later files missing.

#include <cstddef>
#include <cstdint>
#include <string>

#include "cards/card_display.h"
#include "cards/database.h"
#include "cards/player_match.h"
#include "check.h"
#include "fuzz_support.h"

using namespace vantrel;

namespace {

void CheckMatches(CardTables& tables, const PlayerReader& read) {
  // One scan per first letter of the first and last keys, as a search for
  // their first two letters makes.
  for (const int i : {1, static_cast<int>(tables.nameIndexCount)}) {
    if (i < 1) continue;
    const std::string text = SearchCapitals(tables.nameIndex[i].nameKey.substr(0, 2));
    const MatchCount found =
        CollectNameMatches(tables, text, static_cast<unsigned char>(text[0]), read);
    if (found.count > kMatchCapacity) fuzz::Fail("more name matches than the table holds");
    for (int match = 1; match <= found.count; ++match) BuildCardLines(tables, match);
  }
  for (int year = kFirstYear; year <= kLastYear; ++year) {
    for (int set = 1; set <= kSetCount; ++set) {
      if (CollectSetPlayers(tables, year, set, read).count > kMatchCapacity)
        fuzz::Fail("more set players than the table holds");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = fuzz::SplitInput(fuzz::Bytes(data, size), "~~~~", kDataFiles.size());
  const auto& dir = fuzz::ScratchDir();
  rookdb::DatabaseFiles contents;
  std::optional<std::string>* slots[] = {&contents.index, &contents.players, &contents.years,
                                         &contents.cardMfg};
  for (std::size_t i = 0; i < kDataFiles.size(); ++i) {
    std::filesystem::remove(dir / kDataFiles[i]);
    if (i < parts.size()) {
      fuzz::WriteFile(dir / kDataFiles[i], parts[i]);
      *slots[i] = std::string(parts[i]);
    }
  }

  static CardTables tables;
  DataFiles files;
  ProgressState progress;
  int steps = 0;
  std::optional<DataFileFault> fault = OpenDataFiles(dir, files);
  if (!fault) {
    fault = ReadTables(files, tables, progress, [&steps](ProgressState& p) {
      ++steps;
      AdvanceProgress(p);
    });
  }
  // What rookdb check passes, the program loads.
  if (fault && parts.size() == kDataFiles.size() && rookdb::CheckDatabase(contents).empty())
    fuzz::Fail("the program refuses a database that rookdb check passes");
  if (fault) {
    for (const std::string& line : fault->problem)
      if (line.size() > 48) fuzz::Fail("a fault line is wider than its box");
    return 0;
  }
  if (tables.nameIndexCount > kNameIndexCapacity || tables.yearTableCount > kYearTableCapacity)
    fuzz::Fail("more entries than the tables hold");

  // Every player number the tables hold addresses a record that can be read.
  const PlayerReader read = [&files](std::int16_t recNo) -> const PlayerRecord& {
    static PlayerRecord record;
    const auto got = ReadPlayerRecord(files, recNo);
    if (!got) fuzz::Fail("an accepted player number cannot be read");
    record = *got;
    return record;
  };
  for (int i = 1; i <= tables.nameIndexCount; ++i) read(tables.nameIndex[i].playerRecNo);
  for (int i = 1; i <= tables.yearTableCount; ++i) read(tables.yearTable[i].playerRecNo);
  CheckMatches(tables, read);
  files.CloseAll();
  return 0;
}
