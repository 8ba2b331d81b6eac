#pragma once
// The program's tables of the card database: read once at start-up and kept
// for the whole run, indexed from 0 (entry n of a file at [n - 1]).

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "cardfile/records.h"

namespace vantrel {

// Each player's entries in the year table, found by his record number
// without a scan of the table.
class PlayerCardIndex {
 public:
  PlayerCardIndex() = default;
  // Over `yearTable`, for the records 1 to `players` of ROOK.DAT; an entry
  // naming another record is left out.
  PlayerCardIndex(const std::vector<YearEntry>& yearTable, std::size_t players);

  // Where player `playerRecNo`'s entries stand in the year table, in table
  // order; none for a number the index does not cover.
  std::span<const std::uint16_t> EntriesOf(std::int16_t playerRecNo) const;

 private:
  // Player n's positions are entries_[first_[n - 1]] to entries_[first_[n] - 1].
  std::vector<std::uint16_t> first_;
  std::vector<std::uint16_t> entries_;
};

struct CardTables {
  std::vector<IndexEntry> nameIndex;  // ROOK.IDX, at most kNameIndexCapacity entries
  std::vector<YearEntry> yearTable;   // YEAR.DAT, at most kYearTableCapacity entries
  PlayerCardIndex cardsOf;            // each player's entries in yearTable
};

}  // namespace vantrel
