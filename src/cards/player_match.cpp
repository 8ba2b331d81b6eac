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

// `text` without its trailing blanks, as a view of it.
std::string_view Trimmed(std::string_view text) {
  const auto end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

// FitName, written over `out`: the match tables' strings keep their storage
// from one search to the next.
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

// SetPlayerLine, written over `out`.
void AssignSetPlayerLine(std::string& out, const PlayerRecord& player, int cardNo, int setNumber) {
  AssignFittedName(out, Trimmed(player.firstName), Trimmed(player.lastName), kLineNameWidth);
  out.insert(out.begin(), ' ');
  out.resize(1 + kLineNameWidth, ' ');
  out += CardNoText(cardNo, setNumber);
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
  const int entries = Entries(tables.nameIndexCount, tables.nameIndex.size());
  for (int i = 1; i <= entries; ++i) {
    const IndexEntry& entry = tables.nameIndex[static_cast<std::size_t>(i)];
    const int code = entry.nameKey.empty() ? 0 : CharCode(entry.nameKey[0]);
    if (code > firstCode) break;  // the index is ordered by first character
    if (code != firstCode || !NameKeyMatches(entry.nameKey, text, firstCode)) continue;
    if (found.count == kMatchCapacity) {
      found.cut = true;
      break;
    }
    const auto n = static_cast<std::size_t>(++found.count);
    tables.matchRecNo[n] = entry.playerRecNo;
    const PlayerRecord& player = readPlayer(entry.playerRecNo);
    tables.matchRecords[n] = player;
    AssignFittedName(tables.matchNames[n], Trimmed(player.firstName), Trimmed(player.lastName),
                     kSelectionNameWidth);
  }
  return found;
}

MatchCount CollectSetPlayers(CardTables& tables, int year, int setNumber,
                             const PlayerReader& readPlayer) {
  MatchCount found;
  const int entries = Entries(tables.yearTableCount, tables.yearTable.size());
  for (int i = 1; i <= entries; ++i) {
    const YearEntry& entry = tables.yearTable[static_cast<std::size_t>(i)];
    if (entry.year > year) break;  // the table is ordered by year
    if (entry.year != year || entry.setNumber != setNumber) continue;
    if (found.count == kMatchCapacity) {
      found.cut = true;
      break;
    }
    const auto n = static_cast<std::size_t>(++found.count);
    AssignSetPlayerLine(tables.matchNames[n], readPlayer(entry.playerRecNo), entry.cardNo,
                        setNumber);
  }
  return found;
}

std::string FitName(std::string_view firstName, std::string_view lastName, std::size_t width) {
  std::string name;
  AssignFittedName(name, firstName, lastName, width);
  return name;
}

std::string SetPlayerLine(const PlayerRecord& player, int cardNo, int setNumber) {
  std::string line;
  AssignSetPlayerLine(line, player, cardNo, setNumber);
  return line;
}

}  // namespace vantrel
