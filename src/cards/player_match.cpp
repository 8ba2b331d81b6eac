#include "cards/player_match.h"

#include <algorithm>

#include "base/ascii.h"

namespace vantrel {
namespace {

int CharCode(char c) { return static_cast<unsigned char>(c); }

// The number of entries a table read from disk may be trusted to hold.
int Entries(std::int16_t count, std::size_t tableSize) {
  return std::clamp(static_cast<int>(count), 0, static_cast<int>(tableSize) - 1);
}

}  // namespace

std::string SearchCapitals(std::string_view text) { return AsciiUpper(text); }

bool NameKeyMatches(std::string_view nameKey, std::string_view text, int firstCode) {
  if (nameKey.empty() || text.empty() || CharCode(nameKey[0]) != firstCode) return false;
  // A key holds 14 characters: a longer text never matches.
  const std::size_t length = std::min<std::size_t>(text.size(), kNameKeyLength);
  return SearchCapitals(nameKey.substr(0, length)) == text;
}

MatchCount CollectNameMatches(CardTables& tables, std::string_view text, int firstCode,
                              const PlayerReader& readPlayer) {
  MatchCount found;
  const int entries = Entries(tables.NameIndexCount, tables.NameIndex.size());
  for (int i = 1; i <= entries; ++i) {
    const IndexEntry& entry = tables.NameIndex[static_cast<std::size_t>(i)];
    const int code = entry.NameKey.empty() ? 0 : CharCode(entry.NameKey[0]);
    if (code > firstCode) break;  // the index is ordered by first character
    if (code != firstCode || !NameKeyMatches(entry.NameKey, text, firstCode)) continue;
    if (found.count == kMatchCapacity) {
      found.cut = true;
      break;
    }
    const auto n = static_cast<std::size_t>(++found.count);
    tables.MatchRecNo[n] = entry.PlayerRecNo;
    const PlayerRecord& player = readPlayer(entry.PlayerRecNo);
    tables.MatchRecords[n] = player;
    tables.MatchNames[n] = FitName(TrimTrailingBlanks(player.FirstName),
                                   TrimTrailingBlanks(player.LastName), kSelectionNameWidth);
  }
  return found;
}

MatchCount CollectSetPlayers(CardTables& tables, int year, int setNumber,
                             const PlayerReader& readPlayer) {
  MatchCount found;
  const int entries = Entries(tables.YearTableCount, tables.YearTable.size());
  for (int i = 1; i <= entries; ++i) {
    const YearEntry& entry = tables.YearTable[static_cast<std::size_t>(i)];
    if (entry.Year > year) break;  // the table is ordered by year
    if (entry.Year != year || entry.SetNumber != setNumber) continue;
    if (found.count == kMatchCapacity) {
      found.cut = true;
      break;
    }
    const auto n = static_cast<std::size_t>(++found.count);
    tables.MatchNames[n] = SetPlayerLine(readPlayer(entry.PlayerRecNo), entry.CardNo, setNumber);
  }
  return found;
}

std::string FitName(std::string_view firstName, std::string_view lastName, std::size_t width) {
  std::string name = std::string(firstName) + " " + std::string(lastName);
  if (name.size() <= width) return name;
  if (!firstName.empty()) name = std::string(1, firstName[0]) + ". " + std::string(lastName);
  if (name.size() > width) name.resize(width);
  return name;
}

std::string SetPlayerLine(const PlayerRecord& player, int cardNo, int setNumber) {
  std::string line = " ";
  line += FitName(TrimTrailingBlanks(player.FirstName), TrimTrailingBlanks(player.LastName),
                  kLineNameWidth);
  line.resize(1 + kLineNameWidth, ' ');
  return line + CardNoText(cardNo, setNumber);
}

}  // namespace vantrel
