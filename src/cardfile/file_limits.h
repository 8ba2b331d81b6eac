#pragma once
// The longest each file of a card database can be. A record file holds at
// most its table's capacity; CARDMFG.DAT at most kCardMfgMaxBytes (with its
// reader). A longer file is refused by its length, before it is read.

#include <cstdint>
#include <string_view>

#include "cardfile/cardmfg.h"
#include "cardfile/data_files.h"
#include "cardfile/records.h"

namespace vantrel {

inline constexpr std::uintmax_t kMaxIndexFileBytes =
    std::uintmax_t{kNameIndexCapacity} * kIndexRecordSize;
inline constexpr std::uintmax_t kMaxPlayerFileBytes =
    std::uintmax_t{kMaxPlayers} * kPlayerRecordSize;
inline constexpr std::uintmax_t kMaxYearFileBytes =
    std::uintmax_t{kYearTableCapacity} * kYearRecordSize;

// The limit of the data file `name` (kIndexFile, ...); 0 for any other name.
constexpr std::uintmax_t MaxDataFileBytes(std::string_view name) {
  if (name == kIndexFile) return kMaxIndexFileBytes;
  if (name == kPlayerFile) return kMaxPlayerFileBytes;
  if (name == kYearFile) return kMaxYearFileBytes;
  if (name == kCardMfgFile) return kCardMfgMaxBytes;
  return 0;
}

}  // namespace vantrel
