/*
 * Joins each year record to the player it points at and gives sorted checklist rows, or error
 * lines and no rows at all. DumpDatabase turns the rows of DumpRows into text only when no error
 * came back.
 */
#include "dump.h"

#include <algorithm>
#include <tuple>

namespace vantrel::rookdb {

DumpOutcome DumpRows(const DatabaseFiles& files, std::vector<CardRow>& rows) {
  DumpOutcome outcome;
  rows.clear();
  for (const auto& [name, bytes] :
       {std::pair{kPlayerFile, &files.players}, {kYearFile, &files.years}}) {
    // Both files are tested before the return below, so one run can name both as unread.
    if (!*bytes) outcome.errors.push_back(std::string(name) + ": " + WhyUnread(files, name));
  }
  if (!outcome.errors.empty()) return outcome;

  const auto players = DecodePlayerFile(*files.players);
  const auto years = DecodeYearFile(*files.years);
  for (std::size_t i = 0; i < years.size(); ++i) {
    const auto& entry = years[i];
    const std::string where = std::string(kYearFile) + " record " + std::to_string(i + 1) + ": ";
    // Record numbers count from 1: with 500 players, 1 to 500 pass, while 0 and 501 are errors.
    // Testing for less than 1 first keeps negatives out of the unsigned cast.
    if (entry.playerRecNo < 1 || static_cast<std::size_t>(entry.playerRecNo) > players.size()) {
      outcome.errors.push_back(where + "PlayerRecNo " + std::to_string(entry.playerRecNo) +
                               " is outside ROOK.DAT");
      continue;
    }
    if (!CardSetByNumber(entry.setNumber)) {
      outcome.errors.push_back(where + "set number " + std::to_string(entry.setNumber) +
                               " is not from 1 to 12");
      continue;
    }
    const auto& player = players[static_cast<std::size_t>(entry.playerRecNo - 1)];
    rows.push_back({TrimTrailingBlanks(player.lastName), TrimTrailingBlanks(player.firstName),
                    entry.setNumber, entry.year, entry.cardNo, 0});
  }
  // A bad record only skips itself above, so one run reports them all; a single one still discards
  // every row.
  if (!outcome.errors.empty()) {
    rows.clear();
    return outcome;
  }
  std::sort(rows.begin(), rows.end(), [](const CardRow& a, const CardRow& b) {
    // Nonzero means the names differ and decide the order; on zero, set 3 of 1987 sorts before set
    // 3 of 1988.
    if (const int c = ComparePlayers(a.lastName, a.firstName, b.lastName, b.firstName))
      return c < 0;
    return std::tie(a.setNumber, a.year, a.cardNo) < std::tie(b.setNumber, b.year, b.cardNo);
  });
  return outcome;
}

DumpOutcome DumpDatabase(const DatabaseFiles& files) {
  std::vector<CardRow> rows;
  DumpOutcome outcome = DumpRows(files, rows);
  if (outcome.errors.empty()) outcome.csv = FormatChecklist(rows);
  return outcome;
}

}  // namespace vantrel::rookdb
