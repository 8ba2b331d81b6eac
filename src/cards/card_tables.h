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
  std::vector<IndexEntry> nameIndex = std::vector<IndexEntry>(kNameIndexCapacity + 1);
  std::int16_t nameIndexCount = 0;
  std::vector<YearEntry> yearTable = std::vector<YearEntry>(kYearTableCapacity + 1);
  std::int16_t yearTableCount = 0;

  // The last record read from ROOK.DAT.
  PlayerRecord playerBuffer;

  // A search's matches: shared by both searches, each overwriting from 1.
  std::vector<PlayerRecord> matchRecords = std::vector<PlayerRecord>(kMatchCapacity + 1);
  std::vector<std::int16_t> matchRecNo = std::vector<std::int16_t>(kMatchCapacity + 1);
  std::vector<std::string> matchNames = std::vector<std::string>(kMatchCapacity + 1);

  std::vector<std::string> cardLines = std::vector<std::string>(kCardLinesCapacity + 1);
};

}  // namespace vantrel
