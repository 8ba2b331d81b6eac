#include "dump.h"

#include <algorithm>
#include <tuple>

namespace vantrel::rookdb {

DumpOutcome DumpRows(const DatabaseFiles& files, std::vector<CardRow>& rows) {
  DumpOutcome outcome;
  rows.clear();
  for (const auto& [name, bytes] :
       {std::pair{kPlayerFile, &files.Players}, {kYearFile, &files.Years}}) {
    if (!*bytes) outcome.Errors.push_back(std::string(name) + ": " + WhyUnread(files, name));
  }
  if (!outcome.Errors.empty()) return outcome;

  const auto players = DecodePlayerFile(*files.Players);
  const auto years = DecodeYearFile(*files.Years);
  for (std::size_t i = 0; i < years.size(); ++i) {
    const auto& entry = years[i];
    const std::string where = std::string(kYearFile) + " record " + std::to_string(i + 1) + ": ";
    if (entry.PlayerRecNo < 1 || static_cast<std::size_t>(entry.PlayerRecNo) > players.size()) {
      outcome.Errors.push_back(where + "PlayerRecNo " + std::to_string(entry.PlayerRecNo) +
                               " is outside ROOK.DAT");
      continue;
    }
    if (!CardSetByNumber(entry.SetNumber)) {
      outcome.Errors.push_back(where + "set number " + std::to_string(entry.SetNumber) +
                               " is not from 1 to 12");
      continue;
    }
    const auto& player = players[static_cast<std::size_t>(entry.PlayerRecNo - 1)];
    rows.push_back({TrimTrailingBlanks(player.LastName), TrimTrailingBlanks(player.FirstName),
                    entry.SetNumber, entry.Year, entry.CardNo, 0});
  }
  if (!outcome.Errors.empty()) {
    rows.clear();
    return outcome;
  }
  std::sort(rows.begin(), rows.end(), [](const CardRow& a, const CardRow& b) {
    if (const int c = ComparePlayers(a.LastName, a.FirstName, b.LastName, b.FirstName))
      return c < 0;
    return std::tie(a.SetNumber, a.Year, a.CardNo) < std::tie(b.SetNumber, b.Year, b.CardNo);
  });
  return outcome;
}

DumpOutcome DumpDatabase(const DatabaseFiles& files) {
  std::vector<CardRow> rows;
  DumpOutcome outcome = DumpRows(files, rows);
  if (outcome.Errors.empty()) outcome.Csv = FormatChecklist(rows);
  return outcome;
}

}  // namespace vantrel::rookdb
