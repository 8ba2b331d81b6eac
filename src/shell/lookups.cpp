#include "shell/lookups.h"

#include <cstdio>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "base/terminal_text.h"
#include "cardfile/card_sets.h"
#include "cardfile/checklist_row.h"
#include "cardfile/collection_file.h"
#include "cardfile/text_forms.h"
#include "cards/collection_marks.h"
#include "cards/database.h"
#include "cards/queries.h"
#include "shell/database_faults.h"

namespace vantrel {
namespace fs = std::filesystem;
namespace {

// One card found: its checklist row, names in code page 437, and whether it
// is owned, where the collection is on.
struct FoundCard : CardRow {
  std::optional<bool> owned{};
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
CardRow CardRowOf(const PlayerMatch& match, int setNumber, int year, int cardNo) {
  return {TrimTrailingBlanks(match.player.lastName), TrimTrailingBlanks(match.player.firstName),
          setNumber, year, cardNo};
}

std::string SetName(int setNumber) {
  const auto set = CardSetByNumber(setNumber);
  return set ? std::string(set->name) : std::to_string(setNumber);
}

// The database, opened and loaded as start-up does, but with nothing drawn.
struct OpenDatabase {
  DataFiles files;
  CardTables tables;
};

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

OrFault<Found> List(OpenDatabase& db, const Lookup& lookup) {
  const OrFault<std::vector<YearSets>> pairs = ReadCardMfg(db.files);
  if (!pairs) return pairs.Fault();
  Found found;
  for (const CardSetInfo& set : FindYearSets(*pairs, std::to_string(lookup.year))) {
    const int setNumber = Number(set.set);
    if (lookup.setNumber && *lookup.setNumber != setNumber) continue;
    const OrFault<std::vector<PlayerMatch>> players =
        CollectSetPlayers(db.tables, lookup.year, setNumber,
                          [&db](std::int16_t recNo) { return ReadPlayerRecord(db.files, recNo); });
    if (!players) return players.Fault();
    for (const PlayerMatch& match : *players) {
      found.cards.push_back({CardRowOf(match, setNumber, lookup.year, match.cardNo)});
    }
  }
  return found;
}

// Opens the database in `folder` as the screens open it and loads its
// tables, with nothing drawn. A journal set aside on the way is said on
// `err`, as start-up says it.
std::optional<DataFileFault> OpenAndLoad(const fs::path& folder, OpenDatabase& db,
                                         std::ostream& err) {
  const OpenedFiles opened = OpenForSearch(folder, db.files, SleepingWait(kLockWaitSeconds));
  if (!opened.setAside.empty()) err << SetAsideLine(folder, opened.setAside);
  if (opened.fault) return *opened.fault;
  ProgressState progress;
  OrFault<CardTables> loaded = ReadTables(db.files, progress, {});
  if (!loaded) return loaded.Fault();
  db.tables = std::move(*loaded);
  return std::nullopt;
}

// The look-up's cards, from the files opened as the screens open them.
OrFault<Found> Search(const fs::path& folder, const Lookup& lookup, std::ostream& err) {
  OpenDatabase db;
  if (const auto fault = OpenAndLoad(folder, db, err)) return *fault;
  return lookup.kind == Lookup::Kind::kFind ? Find(db, lookup) : List(db, lookup);
}

// Every last name of the name index, as AllLastNames gives them.
OrFault<std::vector<std::string>> Names(const fs::path& folder, std::ostream& err) {
  OpenDatabase db;
  if (const auto fault = OpenAndLoad(folder, db, err)) return *fault;
  return AllLastNames(db.tables, ReaderOf(db));
}

// Says of each card whether `collection` holds it, and keeps only those
// `cards` asks for (a player left with none is left out).
void MarkOwned(Found& found, const Collection& collection, Lookup::Cards cards) {
  const auto keep = [&](FoundCard& card) {
    card.owned =
        card.setNumber != 0 && collection.Owns(OwnedCardOf(card.lastName, card.firstName,
                                                           card.setNumber, card.year, card.cardNo));
    if (cards == Lookup::Cards::kAll) return true;
    if (card.setNumber == 0) return false;
    return *card.owned == (cards == Lookup::Cards::kOwned);
  };
  std::erase_if(found.cards, [&](FoundCard& card) { return !keep(card); });
  for (auto& player : found.players)
    std::erase_if(player, [&](FoundCard& card) { return !keep(card); });
  std::erase_if(found.players, [](const std::vector<FoundCard>& player) { return player.empty(); });
}

std::string Utf8(std::string_view cp437) { return Cp437ToUtf8(cp437); }

// The text's mark of an owned card, as the screens show it.
std::string OwnedColumn(const FoundCard& card) {
  if (!card.owned) return "";
  return *card.owned ? " " + Utf8(std::string(1, kOwnedMark)) : "  ";
}

std::string PlayerLine(const FoundCard& card) {
  return Utf8(card.firstName.empty() ? card.lastName : card.firstName + " " + card.lastName);
}

std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

std::string RightAligned(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// A card's set, year and number as the screens show them.
std::string CardColumns(const FoundCard& card) {
  return Padded(SetName(card.setNumber), 16) + std::to_string(card.year) +
         RightAligned(MarkedCardNo(card.cardNo, card.setNumber), 6);
}

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string JsonCard(const FoundCard& card) {
  return "{\"last_name\": " + JsonString(Utf8(card.lastName)) +
         ", \"first_name\": " + JsonString(Utf8(card.firstName)) +
         ", \"set\": " + JsonString(card.setNumber ? SetName(card.setNumber) : "") +
         ", \"year\": " + std::to_string(card.year) + ", \"card\": " + std::to_string(card.cardNo) +
         (card.owned ? std::string(", \"owned\": ") + (*card.owned ? "true" : "false") : "") + "}";
}

// Every card found, one after another (a player without a card as none).
std::vector<FoundCard> AllCards(const Found& found) {
  std::vector<FoundCard> all = found.cards;
  for (const auto& player : found.players)
    for (const FoundCard& card : player)
      if (card.setNumber != 0) all.push_back(card);
  return all;
}

// The table a person reads: each player and his cards, or a card a row.
std::string TextTable(const Found& found) {
  std::string text;
  for (const auto& player : found.players) {
    text += PlayerLine(player.front()) + "\n";
    for (const FoundCard& card : player) {
      if (card.setNumber == 0) continue;
      std::string row = "  " + CardColumns(card) + OwnedColumn(card);
      text += row.substr(0, row.find_last_not_of(' ') + 1) + "\n";
    }
  }
  for (const FoundCard& card : found.cards)
    text += CardColumns(card) + OwnedColumn(card) + "  " + PlayerLine(card) + "\n";
  return text;
}

// The checklist rookdb build reads, with an "owned" column where asked.
std::string Checklist(const Found& found, bool ownedColumn) {
  std::string text = std::string(kChecklistHeader) + (ownedColumn ? ",owned\n" : "\n");
  for (const FoundCard& card : AllCards(found)) {
    std::string row =
        ChecklistLine(card.lastName, card.firstName, card.setNumber, card.year, card.cardNo);
    if (ownedColumn) row.insert(row.size() - 1, card.owned && *card.owned ? ",yes" : ",no");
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

std::string Formatted(const Found& found, LookupFormat format, bool ownedColumn) {
  switch (format) {
    case LookupFormat::kText:
      return TextTable(found);
    case LookupFormat::kCsv:
      return Checklist(found, ownedColumn);
    case LookupFormat::kJson:
      return JsonArray(found);
  }
  return {};
}

std::string NothingFound(const Lookup& lookup, const Found& found) {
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

// Prints the last names one a line, in UTF-8.
int ListNames(const fs::path& folder, std::ostream& out, std::ostream& err) {
  const OrFault<std::vector<std::string>> names = Names(folder, err);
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

std::optional<LookupFormat> LookupFormatNamed(std::string_view name) {
  if (name == "text") return LookupFormat::kText;
  if (name == "csv") return LookupFormat::kCsv;
  if (name == "json") return LookupFormat::kJson;
  return std::nullopt;
}

int RunLookup(const Lookup& lookup, const fs::path& folder, std::ostream& out, std::ostream& err,
              const std::optional<fs::path>& collectionPath) {
  if (lookup.kind == Lookup::Kind::kNames) return ListNames(folder, out, err);
  const bool filtered = lookup.cards != Lookup::Cards::kAll;
  if (filtered && !collectionPath) {
    err << "vantrel: " << (lookup.cards == Lookup::Cards::kMissing ? "--missing" : "--owned")
        << " needs a collection file (--collection FILE, or "
        << "$XDG_DATA_HOME/vantrel/collection.csv)\n"
        << kTryHelpLine;
    return kLookupWrongArguments;
  }
  std::optional<Collection> collection;
  if (collectionPath) {
    collection.emplace(*collectionPath);
    if (const auto fault = collection->Load()) {
      err << "vantrel: " << TerminalSafe(CollectionFaultText(*collectionPath, *fault))
          << (filtered ? "\n" : "; owned cards are not shown\n");
      if (filtered) return kLookupNothing;
      collection.reset();
    }
  }
  OrFault<Found> found = Search(folder, lookup, err);
  if (!found) {
    err << FaultLine(folder, found.Fault()) << "\n";
    return kLookupNothing;
  }
  if (collection) MarkOwned(*found, *collection, lookup.cards);
  out << Formatted(*found, lookup.format, collection && !filtered);
  if (!found->Empty()) return kLookupFound;
  if (filtered && !found->noPlayer) {
    err << "vantrel: "
        << (lookup.cards == Lookup::Cards::kMissing ? "every card found is owned"
                                                    : "no card found is owned")
        << "\n";
    return kLookupNothing;
  }
  err << NothingFound(lookup, *found) << "\n";
  return kLookupNothing;
}

}  // namespace vantrel
