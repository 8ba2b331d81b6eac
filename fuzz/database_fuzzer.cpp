// The program's start-up load of a card database: ROOK.IDX, ROOK.DAT,
// YEAR.DAT and CARDMFG.DAT from one folder, then the reads the searches make
// on the tables it accepted.
//
// Input: the four files in that order, cut at "~~~~"; fewer parts leave the
// later files missing.

#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>

#include "cards/card_context.h"
#include "cards/database.h"
#include "cards/queries.h"
#include "check.h"
#include "fuzz_support.h"

using namespace vantrel;

namespace {

// The matches of a scan, which may not fail on tables the load accepted,
// and what a screen's list of them holds.
const std::vector<PlayerMatch>& Found(const OrFault<std::vector<PlayerMatch>>& found) {
  if (!found) fuzz::Fail("a scan met a record it cannot read");
  if (NameList(*found).matches.size() > kMatchCapacity)
    fuzz::Fail("more matches than a list holds");
  return *found;
}

// The box shows, in each set the record does not hold, the player's
// earliest card of the year table: found here by a scan of the whole table.
void CheckShownCards(const CardTables& tables, const PlayerMatch& match) {
  const ShownCards cards = CardsShown(tables, match.playerRecNo, match.player);
  for (const CardSetInfo& set : CardSets()) {
    if (IsRecordSet(set.SetNumber())) continue;
    std::optional<SetCard> earliest;
    for (const YearEntry& entry : tables.YearTable()) {
      if (entry.playerRecNo != match.playerRecNo || entry.setNumber != set.SetNumber() ||
          entry.year == 0)
        continue;
      const SetCard card{entry.year, entry.cardNo};
      if (!earliest ||
          std::tie(card.year, card.cardNo) < std::tie(earliest->year, earliest->cardNo))
        earliest = card;
    }
    if (cards[static_cast<std::size_t>(set.SetNumber() - 1)] != earliest)
      fuzz::Fail("the box shows another card than the player's earliest of the set");
  }
}

void CheckMatches(const CardTables& tables, const PlayerReader& read) {
  // One scan per first letter of the first and last keys, as a search for
  // their first two letters makes.
  if (!tables.NameIndex().empty()) {
    for (const IndexEntry* entry : {&tables.NameIndex().front(), &tables.NameIndex().back()}) {
      const std::string text = SearchCapitals(entry->nameKey.substr(0, 2));
      const OrFault<std::vector<PlayerMatch>> found = CollectNameMatches(tables, text, read);
      for (const PlayerMatch& match : Found(found)) CheckShownCards(tables, match);
      // The forgiving forms read every key that may hold the name and its
      // record: a full name of the key, and a slip in it (a letter left
      // out) for the close names.
      std::string key = entry->nameKey.substr(0, entry->nameKey.find_last_not_of(' ') + 1);
      Found(CollectNameMatches(tables, "a " + key, read));
      if (key.size() > 1) key.erase(1, 1);
      const OrFault<std::vector<std::string>> close = CloseLastNames(tables, key, read);
      if (!close) fuzz::Fail("the close names met a record they cannot read");
      if (close->size() > kMostCloseNames) fuzz::Fail("more close names than a screenful");
    }
  }
  for (int year = kFirstYear; year <= kLastYear; ++year) {
    for (int set = 1; set <= kSetCount; ++set) Found(CollectSetPlayers(tables, year, set, read));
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

  DataFiles files;
  ProgressState progress;
  int steps = 0;
  CardTables tables;
  std::optional<DataFileFault> fault = OpenDataFiles(dir, files);
  if (!fault) {
    OrFault<CardTables> read = ReadTables(files, progress, [&steps](ProgressState& p) {
      ++steps;
      AdvanceProgress(p);
    });
    if (read) {
      tables = std::move(*read);
    } else {
      fault = read.Fault();
    }
  }
  // What rookdb check passes, the program loads.
  if (fault && parts.size() == kDataFiles.size() && rookdb::CheckDatabase(contents).empty())
    fuzz::Fail("the program refuses a database that rookdb check passes");
  if (fault) {
    for (const std::string& line : fault->problem)
      if (line.size() > 48) fuzz::Fail("a fault line is wider than its box");
    return 0;
  }
  if (tables.NameIndex().size() > kNameIndexCapacity ||
      tables.YearTable().size() > kYearTableCapacity)
    fuzz::Fail("more entries than the tables hold");

  // Every player number the tables hold addresses a record that can be read.
  const PlayerReader read = [&files](std::int16_t recNo) {
    std::optional<PlayerRecord> got = ReadPlayerRecord(files, recNo);
    if (!got) fuzz::Fail("an accepted player number cannot be read");
    return got;
  };
  for (const IndexEntry& entry : tables.NameIndex()) read(entry.playerRecNo);
  for (const YearEntry& entry : tables.YearTable()) read(entry.playerRecNo);
  CheckMatches(tables, read);
  files.CloseAll();
  return 0;
}
