#include "shell/lookups.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/terminal_text.h"
#include "cardfile/card_sets.h"
#include "cardfile/checklist_row.h"
#include "cardfile/text_forms.h"
#include "cards/collection_marks.h"
#include "cards/database.h"
#include "cards/owned_cards.h"
#include "cards/queries.h"
#include "shell/collection_lookups.h"
#include "shell/database_faults.h"
#include "shell/lookup_database.h"

namespace vantrel {
namespace fs = std::filesystem;
namespace {

// One card found: its checklist row, names in code page 437, its player's
// record, and its copies owned, where the collection is on.
struct FoundCard : CardRow {
  std::int16_t playerRecNo = 0;
  std::optional<int> copies{};

  CardKey Key() const {
    return {playerRecNo, static_cast<std::int16_t>(setNumber), static_cast<std::int16_t>(year),
            static_cast<std::int16_t>(cardNo)};
  }
};

// What a look-up found: for --find the players, each with his cards; for
// --list one card a row (a player of no card still counts as found).
struct Found {
  std::vector<std::vector<FoundCard>> players;
  std::vector<FoundCard> cards;
  bool Empty() const { return players.empty() && cards.empty(); }
  // --find: no player of the name, and the last names close to it.
  bool noPlayer = false;
  std::vector<std::string> closeNames;
};

// A player's card as a checklist row: his names without their filling
// blanks, in code page 437.
FoundCard CardRowOf(const PlayerMatch& match, int setNumber, int year, int cardNo) {
  return {{TrimTrailingBlanks(match.player.lastName), TrimTrailingBlanks(match.player.firstName),
           setNumber, year, cardNo},
          match.playerRecNo};
}

using OpenDatabase = LookupDatabase;

PlayerReader ReaderOf(OpenDatabase& db) {
  return [&db](std::int16_t recNo) { return ReadPlayerRecord(db.files, recNo); };
}

OrFault<Found> Find(OpenDatabase& db, const Lookup& lookup) {
  const OrFault<std::vector<PlayerMatch>> matched =
      CollectNameMatches(db.tables, lookup.text, ReaderOf(db));
  if (!matched) return matched.Fault();
  Found found;
  if (matched->empty()) {
    OrFault<std::vector<std::string>> close = CloseLastNames(db.tables, lookup.text, ReaderOf(db));
    if (!close) return close.Fault();
    found.noPlayer = true;
    found.closeNames = std::move(*close);
  }
  for (const PlayerMatch& match : *matched) {
    std::vector<FoundCard>& cards = found.players.emplace_back();
    const ShownCards shown = CardsShown(db.tables, match.playerRecNo, match.player);
    for (int set = 1; set <= kSetCount; ++set) {
      const auto& card = shown[static_cast<std::size_t>(set - 1)];
      if (!card || card->year == 0) continue;
      cards.push_back({CardRowOf(match, set, card->year, card->cardNo)});
    }
    if (cards.empty()) cards.push_back({CardRowOf(match, 0, 0, 0)});
  }
  return found;
}

// The cards of `year` (of one set, or of each of the year's sets) appended
// to `found`.
std::optional<DataFileFault> ListYear(OpenDatabase& db, const std::vector<YearSets>& pairs,
                                      int year, std::optional<int> oneSet, Found& found) {
  for (const CardSetInfo& set : FindYearSets(pairs, std::to_string(year))) {
    const int setNumber = Number(set.set);
    if (oneSet && *oneSet != setNumber) continue;
    const OrFault<std::vector<PlayerMatch>> players =
        CollectSetPlayers(db.tables, year, setNumber, db.Reader());
    if (!players) return players.Fault();
    for (const PlayerMatch& match : *players)
      found.cards.push_back(CardRowOf(match, setNumber, year, match.cardNo));
  }
  return std::nullopt;
}

// --list: one year; without it (--missing or --owned alone), every year.
OrFault<Found> List(OpenDatabase& db, const Lookup& lookup) {
  const OrFault<std::vector<YearSets>> pairs = ReadCardMfg(db.files);
  if (!pairs) return pairs.Fault();
  Found found;
  const bool everyYear = lookup.kind == Lookup::Kind::kDatabase;
  const int last = everyYear ? kLastYear : lookup.year;
  for (int year = everyYear ? kFirstYear : lookup.year; year <= last; ++year) {
    if (auto fault = ListYear(db, *pairs, year, lookup.setNumber, found)) return *fault;
  }
  return found;
}

OrFault<Found> Search(OpenDatabase& db, const Lookup& lookup) {
  return lookup.kind == Lookup::Kind::kFind ? Find(db, lookup) : List(db, lookup);
}

// Gives each card its copies owned, and keeps only those `cards` asks for
// (a player left with none is left out).
void MarkOwned(Found& found, const OwnedCards& owned, Lookup::Cards cards) {
  const auto keep = [&](FoundCard& card) {
    card.copies = card.setNumber != 0 ? owned.Copies(card.Key()) : 0;
    if (cards == Lookup::Cards::kAll) return true;
    if (card.setNumber == 0) return false;
    return (*card.copies > 0) == (cards == Lookup::Cards::kOwned);
  };
  std::erase_if(found.cards, [&](FoundCard& card) { return !keep(card); });
  for (auto& player : found.players)
    std::erase_if(player, [&](FoundCard& card) { return !keep(card); });
  std::erase_if(found.players, [](const std::vector<FoundCard>& player) { return player.empty(); });
}

// The text's mark of a card's copies, `width` columns wide: the check mark
// for one, as the screens show it, "x3" for three.
std::string OwnedColumn(const FoundCard& card, std::size_t width) {
  if (!card.copies) return "";
  if (*card.copies == 0) return std::string(width, ' ');
  if (*card.copies == 1) return std::string(width - 1, ' ') + Utf8(std::string(1, kOwnedMark));
  return RightAligned("x" + std::to_string(*card.copies), width);
}

// The width of that column: a blank and the widest mark.
std::size_t OwnedWidth(const Found& found) {
  std::size_t width = 2;
  const auto widen = [&width](const FoundCard& card) {
    if (card.copies && *card.copies > 1)
      width = std::max(width, 2 + std::to_string(*card.copies).size());
  };
  for (const FoundCard& card : found.cards) widen(card);
  for (const auto& player : found.players)
    for (const FoundCard& card : player) widen(card);
  return width;
}

std::string PlayerLine(const FoundCard& card) {
  return Utf8(card.firstName.empty() ? card.lastName : card.firstName + " " + card.lastName);
}

// A card's set, year and number as the screens show them.
std::string CardColumns(const FoundCard& card) {
  // A set name of 5 characters gets 11 blanks, so the year starts in the 17th column; a name over
  // 16 characters is not cut and pushes the rest right.
  return Padded(SetName(card.setNumber), 16) + std::to_string(card.year) +
         RightAligned(MarkedCardNo(card.cardNo, card.setNumber), 6);
}

std::string JsonCard(const FoundCard& card) {
  std::string owned;
  if (card.copies) {
    owned = std::string(", \"owned\": ") + (*card.copies > 0 ? "true" : "false") +
            ", \"copies\": " + std::to_string(*card.copies);
  }
  return "{\"last_name\": " + JsonString(Utf8(card.lastName)) +
         ", \"first_name\": " + JsonString(Utf8(card.firstName)) +
         ", \"set\": " + JsonString(card.setNumber ? SetName(card.setNumber) : "") +
         ", \"year\": " + std::to_string(card.year) + ", \"card\": " + std::to_string(card.cardNo) +
         owned + "}";
}

// Every card found, one after another (a player without a card as none).
std::vector<FoundCard> AllCards(const Found& found) {
  // A look-up fills either the card list or the player list, so this order does not mix two kinds
  // of result.
  std::vector<FoundCard> all = found.cards;
  for (const auto& player : found.players)
    for (const FoundCard& card : player)
      if (card.setNumber != 0) all.push_back(card);
  return all;
}

// The heading of a set's cards when the look-up covers every year.
std::string SetHeading(const FoundCard& card, const Lookup& lookup) {
  return std::to_string(card.year) + " " + SetName(card.setNumber) +
         (lookup.cards == Lookup::Cards::kOwned ? ", owned:\n" : ", not owned:\n");
}

// The table a person reads: each player and his cards, or a card a row;
// every year's cards under a heading for each set.
std::string TextTable(const Found& found, const Lookup& lookup) {
  const std::size_t width = OwnedWidth(found);
  std::string text;
  for (const auto& player : found.players) {
    text += PlayerLine(player.front()) + "\n";
    for (const FoundCard& card : player) {
      if (card.setNumber == 0) continue;
      std::string row = "  " + CardColumns(card) + OwnedColumn(card, width);
      text += row.substr(0, row.find_last_not_of(' ') + 1) + "\n";
    }
  }
  const FoundCard* last = nullptr;
  for (const FoundCard& card : found.cards) {
    const bool newSet = !last || last->year != card.year || last->setNumber != card.setNumber;
    if (lookup.kind == Lookup::Kind::kDatabase && newSet)
      text += (last ? "\n" : "") + SetHeading(card, lookup);
    last = &card;
    text += CardColumns(card) + OwnedColumn(card, width) + "  " + PlayerLine(card) + "\n";
  }
  return text;
}

// The checklist rookdb build reads, with the "owned" and "copies" columns
// where asked.
std::string Checklist(const Found& found, bool ownedColumns) {
  std::string text = std::string(kChecklistHeader) + (ownedColumns ? ",owned,copies\n" : "\n");
  for (const FoundCard& card : AllCards(found)) {
    std::string row =
        ChecklistLine(card.lastName, card.firstName, card.setNumber, card.year, card.cardNo);
    if (ownedColumns) {
      const int copies = card.copies.value_or(0);
      row.insert(row.size() - 1, (copies > 0 ? ",yes," : ",no,") + std::to_string(copies));
    }
    text += row;
  }
  return text;
}

std::string JsonArray(const Found& found) {
  const std::vector<FoundCard> all = AllCards(found);
  std::string text = "[";
  for (std::size_t i = 0; i < all.size(); ++i)
    text += (i == 0 ? "\n  " : ",\n  ") + JsonCard(all[i]);
  return text + (all.empty() ? "]\n" : "\n]\n");
}

std::string Formatted(const Found& found, const Lookup& lookup, bool ownedColumns) {
  switch (lookup.format) {
    case LookupFormat::kText:
      return TextTable(found, lookup);
    case LookupFormat::kCsv:
      return Checklist(found, ownedColumns);
    case LookupFormat::kJson:
      return JsonArray(found);
  }
  return {};
}

std::string NothingFound(const Lookup& lookup, const Found& found) {
  if (lookup.kind == Lookup::Kind::kDatabase) return "vantrel: the card database holds no cards";
  if (lookup.kind == Lookup::Kind::kFind) {
    std::string line = "vantrel: no player's name matches \"" + TerminalSafe(lookup.text) + "\"";
    for (std::size_t i = 0; i < found.closeNames.size(); ++i)
      line += (i == 0 ? "; did you mean: " : ", ") + Utf8(found.closeNames[i]);
    return line + (found.closeNames.empty() ? "" : "?");
  }
  if (lookup.setNumber) {
    return "vantrel: no " + SetName(*lookup.setNumber) + " rookie cards of " +
           std::to_string(lookup.year) + " are recorded";
  }
  return "vantrel: no rookie cards of " + std::to_string(lookup.year) + " are recorded";
}

// Nothing found: said on `err`.
int SayNothing(const Lookup& lookup, const Found& found, std::ostream& err) {
  if (lookup.cards != Lookup::Cards::kAll && !found.noPlayer) {
    err << "vantrel: "
        << (lookup.cards == Lookup::Cards::kMissing ? "every card found is owned"
                                                    : "no card found is owned")
        << "\n";
  } else {
    err << NothingFound(lookup, found) << "\n";
  }
  return kLookupNothing;
}

// Prints the last names of the name index one a line, in UTF-8.
int ListNames(const fs::path& folder, std::ostream& out, std::ostream& err) {
  OpenDatabase db;
  if (const auto fault = OpenLookupDatabase(folder, db, err)) {
    err << FaultLine(folder, *fault) << "\n";
    return kLookupNothing;
  }
  const OrFault<std::vector<std::string>> names = AllLastNames(db.tables, ReaderOf(db));
  if (!names) {
    err << FaultLine(folder, names.Fault()) << "\n";
    return kLookupNothing;
  }
  for (const std::string& name : *names) out << Utf8(name) << "\n";
  if (!names->empty()) return kLookupFound;
  err << "vantrel: the name index holds no player\n";
  return kLookupNothing;
}

}  // namespace

// Names must match exactly, so "JSON" gives no format.
std::optional<LookupFormat> LookupFormatNamed(std::string_view name) {
  if (name == "text") return LookupFormat::kText;
  if (name == "csv") return LookupFormat::kCsv;
  if (name == "json") return LookupFormat::kJson;
  return std::nullopt;
}

std::string LookupOptionName(const Lookup& lookup) {
  if (lookup.kind == Lookup::Kind::kSummary) return "--summary";
  if (lookup.kind == Lookup::Kind::kDuplicates) return "--duplicates";
  return lookup.cards == Lookup::Cards::kOwned ? "--owned" : "--missing";
}

int RunLookup(const Lookup& lookup, const fs::path& folder, std::ostream& out, std::ostream& err,
              const std::optional<fs::path>& collectionPath) {
  if (lookup.kind == Lookup::Kind::kNames) return ListNames(folder, out, err);
  const bool filtered = lookup.cards != Lookup::Cards::kAll;
  if ((filtered || lookup.kind == Lookup::Kind::kSummary ||
       lookup.kind == Lookup::Kind::kDuplicates) &&
      !collectionPath) {
    WrongArguments(err, LookupOptionName(lookup) +
                            " needs a collection file (--collection FILE, or "
                            "$XDG_DATA_HOME/vantrel/collection.csv)");
    return kLookupWrongArguments;
  }
  OpenDatabase db;
  if (const auto fault = OpenLookupDatabase(folder, db, err)) {
    err << FaultLine(folder, *fault) << "\n";
    return kLookupNothing;
  }
  std::optional<LookupCollection> collection;
  if (collectionPath) {
    collection.emplace(*collectionPath, db);
    const bool needed = filtered || lookup.kind == Lookup::Kind::kSummary ||
                        lookup.kind == Lookup::Kind::kDuplicates;
    if (!LoadLookupCollection(*collection, err, needed ? "" : "owned cards are not shown")) {
      if (needed) return kLookupNothing;
      collection.reset();
    }
  }
  if (lookup.kind == Lookup::Kind::kSummary)
    return PrintSummary(lookup, folder, db, *collection, out, err);
  if (lookup.kind == Lookup::Kind::kDuplicates)
    return PrintDuplicates(lookup, *collection, out, err);
  OrFault<Found> found = Search(db, lookup);
  if (!found) {
    err << FaultLine(folder, found.Fault()) << "\n";
    return kLookupNothing;
  }
  if (collection) MarkOwned(*found, collection->owned, lookup.cards);
  out << Formatted(*found, lookup, collection && !filtered);
  return found->Empty() ? SayNothing(lookup, *found, err) : kLookupFound;
}

}  // namespace vantrel
