#include "cards/card_tables.h"

namespace vantrel {

// Counts each player's entries, turns the counts into starting places, and
// puts each entry's position at its player's next place: two passes over
// the table, whatever the order of its entries.
PlayerCardIndex::PlayerCardIndex(const std::vector<YearEntry>& yearTable, std::size_t players)
    : first_(players + 1, 0) {
  static_assert(kYearTableCapacity <= 0xFFFF, "positions are 16-bit");
  auto covered = [players](std::int16_t recNo) {
    return recNo >= 1 && static_cast<std::size_t>(recNo) <= players;
  };
  for (const YearEntry& entry : yearTable)
    if (covered(entry.playerRecNo)) ++first_[static_cast<std::size_t>(entry.playerRecNo)];
  for (std::size_t n = 1; n <= players; ++n)
    first_[n] = static_cast<std::uint16_t>(first_[n] + first_[n - 1]);
  entries_.resize(first_[players]);
  std::vector<std::uint16_t> next(first_.begin(), first_.end() - 1);
  for (std::size_t i = 0; i < yearTable.size(); ++i) {
    const std::int16_t recNo = yearTable[i].playerRecNo;
    if (covered(recNo))
      entries_[next[static_cast<std::size_t>(recNo - 1)]++] = static_cast<std::uint16_t>(i);
  }
}

std::span<const std::uint16_t> PlayerCardIndex::EntriesOf(std::int16_t playerRecNo) const {
  const auto n = static_cast<std::size_t>(playerRecNo);
  if (playerRecNo < 1 || n >= first_.size()) return {};
  return std::span<const std::uint16_t>(entries_).subspan(first_[n - 1], first_[n] - first_[n - 1]);
}

}  // namespace vantrel
