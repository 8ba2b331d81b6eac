#pragma once
// The program's tables of the card database: read once at start-up and kept
// for the whole run, indexed from 0 (entry n of a file at [n - 1]).

#include <vector>

#include "cardfile/records.h"

namespace vantrel {

struct CardTables {
  std::vector<IndexEntry> nameIndex;  // ROOK.IDX, at most kNameIndexCapacity entries
  std::vector<YearEntry> yearTable;   // YEAR.DAT, at most kYearTableCapacity entries
};

}  // namespace vantrel
