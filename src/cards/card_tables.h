#pragma once
// The program's long-lived tables of the card database, created once at
// start-up and kept for the whole run. Every table is indexed from 1, so each
// holds its capacity plus an unused slot 0.

#include <cstdint>
#include <string>
#include <vector>

#include "cardfile/records.h"

namespace vantrel {

inline constexpr int kCardLinesCapacity = 30;

struct CardTables {
  std::vector<IndexEntry> NameIndex = std::vector<IndexEntry>(kNameIndexCapacity + 1);
  std::int16_t NameIndexCount = 0;
  std::vector<YearEntry> YearTable = std::vector<YearEntry>(kYearTableCapacity + 1);
  std::int16_t YearTableCount = 0;

  // The last record read from ROOK.DAT.
  PlayerRecord PlayerBuffer;

  // A search's matches: shared by both searches, each overwriting from 1.
  std::vector<PlayerRecord> MatchRecords = std::vector<PlayerRecord>(kMatchCapacity + 1);
  std::vector<std::int16_t> MatchRecNo = std::vector<std::int16_t>(kMatchCapacity + 1);
  std::vector<std::string> MatchNames = std::vector<std::string>(kMatchCapacity + 1);

  std::vector<std::string> CardLines = std::vector<std::string>(kCardLinesCapacity + 1);
};

}  // namespace vantrel
