#include "cards/queries.h"

#include <algorithm>
#include <bitset>
#include <tuple>

#include "base/ascii.h"
#include "cards/name_rule.h"

namespace vantrel {
namespace {

int CharCode(char c) { return static_cast<unsigned char>(c); }

// FitName, written over `out`.
void AssignFittedName(std::string& out, std::string_view firstName, std::string_view lastName,
                      std::size_t width) {
  out.clear();
  if (firstName.size() + 1 + lastName.size() <= width) {
    out.append(firstName).append(1, ' ').append(lastName);
    return;
  }
  if (!firstName.empty()) {
    out.append(1, firstName[0]).append(". ").append(lastName);
  } else {
    out.append(1, ' ').append(lastName);
  }
  if (out.size() > width) out.resize(width);
}

// The scan of both searches: the entries of `table` that `matches` takes,
// from the top up to the first that lies `beyond` them all, each with his
// record read.
template <typename Entry, typename Beyond, typename Matches>
OrFault<std::vector<PlayerMatch>> Collect(const std::vector<Entry>& table,
                                          const PlayerReader& readPlayer, Beyond beyond,
                                          Matches matches) {
  std::vector<PlayerMatch> found;
  for (const Entry& entry : table) {
    if (beyond(entry)) break;
    if (!matches(entry)) continue;
    std::optional<PlayerRecord> player = readPlayer(entry.playerRecNo);
    if (!player) return UnreadablePlayer(entry.playerRecNo);
    found.push_back({entry.playerRecNo, std::move(*player), 0});
    if constexpr (std::is_same_v<Entry, YearEntry>) found.back().cardNo = entry.cardNo;
  }
  return found;
}

// The key without the blanks that pad it.
std::string_view KeyText(const IndexEntry& entry) {
  const std::string_view key = entry.nameKey;
  return key.substr(0, key.find_last_not_of(' ') + 1);
}

// The players whose last name begins with `text` (in capitals) as the card
// spells it, from the top of the index to the first key whose first
// character is greater than the text's.
OrFault<std::vector<PlayerMatch>> CollectSpelled(const CardTables& tables, std::string_view text,
                                                 const PlayerReader& readPlayer) {
  if (text.empty()) return std::vector<PlayerMatch>{};
  const int firstCode = CharCode(text[0]);
  const auto codeOf = [](const IndexEntry& entry) {
    return entry.nameKey.empty() ? 0 : CharCode(entry.nameKey[0]);
  };
  return Collect(
      tables.NameIndex(), readPlayer,
      // The index is ordered by first character.
      [&](const IndexEntry& entry) { return codeOf(entry) > firstCode; },
      [&](const IndexEntry& entry) {
        return codeOf(entry) == firstCode && NameKeyMatches(entry.nameKey, text);
      });
}

// The run of the index whose keys begin with the character `first`: the
// index is ordered by first character.
std::span<const IndexEntry> EntriesBeginning(const std::vector<IndexEntry>& index, int first) {
  const auto codeOf = [](const IndexEntry& entry) {
    return entry.nameKey.empty() ? 0 : CharCode(entry.nameKey[0]);
  };
  const auto from = std::partition_point(
      index.begin(), index.end(), [&](const IndexEntry& entry) { return codeOf(entry) < first; });
  const auto to = std::partition_point(
      from, index.end(), [&](const IndexEntry& entry) { return codeOf(entry) == first; });
  return {from, to};
}

// Whether the key's letters begin as the typed beginning or a full name's
// last name does, in their first letters (which neither a suffix nor the
// cut of a key changes): a key worth a closer look.
constexpr std::size_t kLettersCompared = 4;

// What a key tells of the forgiving forms: the player is found, he is not,
// or his record must tell.
enum class KeyTells { kFound, kNotFound, kAskRecord };

KeyTells WhatKeyTells(const TypedName& name, std::string_view key) {
  const LastNameLetters letters = LastNameOf(key);
  if (!name.letters.empty() && letters.whole.starts_with(name.letters)) return KeyTells::kFound;
  // A key cut to its 14 characters holds only the beginning of a longer
  // name: the record says whether the rest follows.
  const bool cut = key.size() == static_cast<std::size_t>(kNameKeyLength);
  const bool mayBegin = !name.letters.empty() && cut && name.letters.starts_with(letters.whole);
  const bool mayHold = std::any_of(
      name.fullNames.begin(), name.fullNames.end(),
      [&](const FullNameReading& reading) { return KeyMayHold(letters, cut, reading); });
  return mayBegin || mayHold ? KeyTells::kAskRecord : KeyTells::kNotFound;
}

// Whether the forgiving forms find the player of this record.
bool RecordNamed(const TypedName& name, const PlayerRecord& player) {
  const LastNameLetters lastName = LastNameOf(player.lastName);
  if (!name.letters.empty() && lastName.whole.starts_with(name.letters)) return true;
  return std::any_of(name.fullNames.begin(), name.fullNames.end(),
                     [&](const FullNameReading& reading) {
                       return ReadingNames(reading, lastName, player.firstName);
                     });
}

// The players the forgiving forms find, in index order. Only the keys that
// begin with the first letter of the typed beginning or of a reading's last
// name are read, and of them only those that begin alike are looked at
// closer; a record is read where the key alone cannot tell.
OrFault<std::vector<PlayerMatch>> CollectForgiving(const CardTables& tables, const TypedName& name,
                                                   const PlayerReader& readPlayer) {
  std::vector<std::string_view> beginnings;
  if (!name.letters.empty())
    beginnings.push_back(std::string_view(name.letters).substr(0, kLettersCompared));
  for (const FullNameReading& reading : name.fullNames)
    beginnings.push_back(std::string_view(reading.lastLetters).substr(0, kLettersCompared));
  std::bitset<256> firsts;
  for (const std::string_view beginning : beginnings)
    firsts.set(static_cast<unsigned char>(beginning[0]));
  std::vector<PlayerMatch> found;
  for (int first = 0; first < static_cast<int>(firsts.size()); ++first) {
    if (!firsts.test(static_cast<std::size_t>(first))) continue;
    for (const IndexEntry& entry : EntriesBeginning(tables.NameIndex(), first)) {
      const std::string_view key = KeyText(entry);
      if (std::none_of(beginnings.begin(), beginnings.end(),
                       [&](std::string_view beginning) { return LettersBegin(key, beginning); }))
        continue;
      const KeyTells tells = WhatKeyTells(name, key);
      if (tells == KeyTells::kNotFound) continue;
      std::optional<PlayerRecord> player = readPlayer(entry.playerRecNo);
      if (!player) return UnreadablePlayer(entry.playerRecNo);
      if (tells == KeyTells::kAskRecord && !RecordNamed(name, *player)) continue;
      found.push_back({entry.playerRecNo, std::move(*player), 0});
    }
  }
  return found;
}

}  // namespace

std::string SearchCapitals(std::string_view text) { return AsciiUpper(text); }

bool NameKeyMatches(std::string_view nameKey, std::string_view text) {
  if (nameKey.empty() || text.empty() || nameKey[0] != text[0]) return false;
  // A key holds 14 characters: a longer text never matches.
  const std::size_t length = std::min<std::size_t>(text.size(), kNameKeyLength);
  if (nameKey.size() < length || length != text.size()) return false;
  for (std::size_t i = 1; i < length; ++i)
    if (AsciiUpper(nameKey[i]) != text[i]) return false;
  return true;
}

OrFault<std::vector<PlayerMatch>> CollectNameMatches(const CardTables& tables,
                                                     std::string_view typed,
                                                     const PlayerReader& readPlayer) {
  const TypedName name = ReadTypedName(typed);
  OrFault<std::vector<PlayerMatch>> spelled = CollectSpelled(tables, name.asSpelled, readPlayer);
  if (!spelled || !spelled->empty()) return spelled;
  return CollectForgiving(tables, name, readPlayer);
}

OrFault<std::vector<std::string>> CloseLastNames(const CardTables& tables, std::string_view typed,
                                                 const PlayerReader& readPlayer) {
  const SlipReadings readings(ReadTypedName(typed));
  struct Close {
    Closeness closeness;
    std::size_t at;  // in the name index
    std::string letters;
  };
  std::vector<Close> close;
  const std::vector<IndexEntry>& index = tables.NameIndex();
  for (std::size_t at = 0; at < index.size(); ++at) {
    LastNameLetters letters = LastNameOf(KeyText(index[at]));
    if (const std::optional<Closeness> closeness = readings.CloseTo(letters))
      close.push_back({*closeness, at, std::move(letters.whole)});
  }
  std::stable_sort(close.begin(), close.end(),
                   [](const Close& a, const Close& b) { return a.closeness < b.closeness; });
  std::vector<std::string> names;
  std::vector<std::string_view> seen;
  for (const Close& c : close) {
    if (names.size() == kMostCloseNames) break;
    if (std::find(seen.begin(), seen.end(), c.letters) != seen.end()) continue;
    seen.push_back(c.letters);
    const std::optional<PlayerRecord> player = readPlayer(index[c.at].playerRecNo);
    if (!player) return UnreadablePlayer(index[c.at].playerRecNo);
    names.push_back(TrimTrailingBlanks(player->lastName));
  }
  return names;
}

OrFault<std::vector<PlayerMatch>> CollectLastNamed(const CardTables& tables,
                                                   std::string_view lastName,
                                                   const PlayerReader& readPlayer) {
  const std::string letters = LastNameOf(lastName).whole;
  std::vector<PlayerMatch> found;
  for (const IndexEntry& entry : tables.NameIndex()) {
    const std::string_view key = KeyText(entry);
    const std::string keyLetters = LastNameOf(key).whole;
    const bool cut = key.size() == static_cast<std::size_t>(kNameKeyLength);
    if (keyLetters != letters && !(cut && letters.starts_with(keyLetters))) continue;
    std::optional<PlayerRecord> player = readPlayer(entry.playerRecNo);
    if (!player) return UnreadablePlayer(entry.playerRecNo);
    if (LastNameOf(player->lastName).whole != letters) continue;
    found.push_back({entry.playerRecNo, std::move(*player), 0});
  }
  return found;
}

OrFault<std::vector<std::string>> AllLastNames(const CardTables& tables,
                                               const PlayerReader& readPlayer) {
  std::vector<std::string> names;
  for (const IndexEntry& entry : tables.NameIndex()) {
    const std::optional<PlayerRecord> player = readPlayer(entry.playerRecNo);
    if (!player) return UnreadablePlayer(entry.playerRecNo);
    std::string name = TrimTrailingBlanks(player->lastName);
    if (std::find(names.begin(), names.end(), name) == names.end())
      names.push_back(std::move(name));
  }
  return names;
}

OrFault<std::vector<PlayerMatch>> CollectSetPlayers(const CardTables& tables, int year,
                                                    int setNumber, const PlayerReader& readPlayer) {
  return Collect(
      tables.YearTable(), readPlayer,
      // The table is ordered by year.
      [year](const YearEntry& entry) { return entry.year > year; },
      [&](const YearEntry& entry) { return entry.year == year && entry.setNumber == setNumber; });
}

ShownCards CardsShown(const CardTables& tables, std::int16_t playerRecNo,
                      const PlayerRecord& player) {
  ShownCards cards;
  for (const std::uint16_t at : tables.EntriesOf(playerRecNo)) {
    const YearEntry& entry = tables.YearTable()[at];
    const auto set = CardSetByNumber(entry.setNumber);
    if (!set || IsRecordSet(entry.setNumber) || entry.year == 0) continue;
    std::optional<SetCard>& shown = cards[static_cast<std::size_t>(entry.setNumber - 1)];
    const SetCard card{entry.year, entry.cardNo};
    if (!shown || std::tie(card.year, card.cardNo) < std::tie(shown->year, shown->cardNo))
      shown = card;
  }
  for (const CardSet set : kRecordSets) {
    const SetCard& card = player.Card(set);
    if (card.year != 0) cards[static_cast<std::size_t>(Number(set) - 1)] = card;
  }
  return cards;
}

std::vector<CardSetInfo> FindYearSets(const std::vector<YearSets>& pairs,
                                      std::string_view yearText) {
  std::vector<CardSetInfo> sets;
  const auto pair = std::find_if(pairs.begin(), pairs.end(),
                                 [&](const YearSets& p) { return p.yearText == yearText; });
  if (pair == pairs.end()) return sets;
  for (char code : pair->setCodes) {
    if (sets.size() == static_cast<std::size_t>(kSetCount)) break;
    if (const auto set = CardSetByCode(code)) sets.push_back(*set);
  }
  return sets;
}

CardRow OwnedCardOfPlayer(const PlayerRecord& player, int setNumber, int year, int cardNo) {
  return OwnedCardOf(player.lastName, player.firstName, setNumber, year, cardNo);
}

std::string OwnedCountText(int owned, int all) {
  return std::to_string(owned) + " of " + std::to_string(all);
}

std::string PagedList(std::string_view heading, const std::vector<std::string>& lines) {
  constexpr std::size_t kLineWidth = 79;
  const std::size_t pages =
      std::max<std::size_t>(1, (lines.size() + kPrintedPageLines - 1) / kPrintedPageLines);
  std::string text;
  for (std::size_t page = 0; page < pages; ++page) {
    const std::string number = "Page " + std::to_string(page + 1) + " of " + std::to_string(pages);
    const std::size_t used = heading.size() + number.size();
    const std::size_t gap = used + 2 <= kLineWidth ? kLineWidth - used : 2;
    text.append(page == 0 ? "" : "\f").append(heading).append(gap, ' ');
    text += number + "\n\n";
    const std::size_t first = page * kPrintedPageLines;
    for (std::size_t i = first; i < std::min(lines.size(), first + kPrintedPageLines); ++i)
      text += lines[i] + "\n";
  }
  return text;
}

namespace {

// A card's line on paper: the box, then the player's line, with no control
// byte of the data (a printer takes none) and no blanks at its end.
std::string PrintedLine(std::string_view box, const PlayerMatch& match, int setNumber) {
  std::string line = std::string(box) + SetPlayerLine(match.player, match.cardNo, setNumber);
  for (char& c : line)
    if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F') c = '?';
  return line.substr(0, line.find_last_not_of(' ') + 1);
}

// The heading of a set's list: "Want list: Upper Deck 1989, 2 of 3 owned".
std::string ListHeading(std::string_view kind, int setNumber, int year, std::span<const int> copies,
                        std::size_t all) {
  const auto set = CardSetByNumber(setNumber);
  const auto owned = std::count_if(copies.begin(), copies.end(), [](int c) { return c > 0; });
  return std::string(kind) + ": " + std::string(set ? set->name : std::string_view()) + " " +
         std::to_string(year) + ", " +
         OwnedCountText(static_cast<int>(owned), static_cast<int>(all)) + " owned";
}

int CopiesAt(std::span<const int> copies, std::size_t i) {
  return i < copies.size() ? copies[i] : 0;
}

}  // namespace

std::string WantListText(int setNumber, int year, std::span<const PlayerMatch> players,
                         std::span<const int> copies) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < players.size(); ++i)
    if (CopiesAt(copies, i) == 0) lines.push_back(PrintedLine("[ ]", players[i], setNumber));
  return PagedList(ListHeading("Want list", setNumber, year, copies, players.size()), lines);
}

std::string ChecklistText(int setNumber, int year, std::span<const PlayerMatch> players,
                          std::span<const int> copies) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < players.size(); ++i)
    lines.push_back(PrintedLine(CopiesAt(copies, i) > 0 ? "[x]" : "[ ]", players[i], setNumber));
  return PagedList(ListHeading("Checklist", setNumber, year, copies, players.size()), lines);
}

std::string FitName(std::string_view firstName, std::string_view lastName, std::size_t width) {
  std::string name;
  AssignFittedName(name, firstName, lastName, width);
  return name;
}

std::string SelectionLine(const PlayerRecord& player) {
  return FitName(TrimTrailingBlanks(player.firstName), TrimTrailingBlanks(player.lastName),
                 kSelectionNameWidth);
}

std::string SetPlayerLine(const PlayerRecord& player, int cardNo, int setNumber) {
  std::string line = " " + FitName(TrimTrailingBlanks(player.firstName),
                                   TrimTrailingBlanks(player.lastName), kLineNameWidth);
  line.resize(1 + kLineNameWidth, ' ');
  return line + CardNoText(cardNo, setNumber);
}

}  // namespace vantrel
