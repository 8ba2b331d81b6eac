#pragma once
// The binary records of the card database: ROOK.IDX, ROOK.DAT and YEAR.DAT,
// the limits of their fields and of the program's tables.
//
// All integers in the files are 16-bit signed little-endian; all text is
// single-byte (code page 437), left-aligned and padded with blanks. Records
// are encoded and decoded field by field, never by casting a struct.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "cardfile/card_sets.h"

namespace vantrel {

inline constexpr int kIndexRecordSize = 16;   // ROOK.IDX
inline constexpr int kPlayerRecordSize = 76;  // ROOK.DAT
inline constexpr int kYearRecordSize = 8;     // YEAR.DAT

inline constexpr int kNameKeyLength = 14;
inline constexpr int kLastNameLength = 15;
inline constexpr int kFirstNameLength = 13;

inline constexpr int kFirstYear = 1981;
inline constexpr int kLastYear = 1991;
inline constexpr int kYearCount = kLastYear - kFirstYear + 1;
inline constexpr int kMaxCardNo = 32767;

// Capacities of the program's in-memory tables; a database must fit them.
inline constexpr int kNameIndexCapacity = 5000;
inline constexpr int kYearTableCapacity = 10000;
inline constexpr int kYearSetsCapacity = 45;
inline constexpr int kMatchCapacity = 200;
inline constexpr int kMaxPlayers = 32767;  // PlayerRecNo is a signed 16-bit number

// The four sets the program reads from a player record. A player with a card
// in one of them is in the name index; the others are found by year only.
inline constexpr std::array<CardSet, 4> kRecordSets = {CardSet::kDonruss, CardSet::kDonrussRookies,
                                                       CardSet::kFleer, CardSet::kFleerUpdate};
bool IsRecordSet(int setNumber);

// One ROOK.IDX record.
struct IndexEntry {
  std::string nameKey;  // 14 characters as stored, blanks kept
  std::int16_t playerRecNo = 0;

  friend bool operator==(const IndexEntry&, const IndexEntry&) = default;
};

// One YEAR.DAT record: a player's rookie card in a set of a year.
struct YearEntry {
  std::int16_t year = 0;
  std::int16_t playerRecNo = 0;
  std::int16_t setNumber = 0;
  std::int16_t cardNo = 0;

  friend bool operator==(const YearEntry&, const YearEntry&) = default;
};

// A (year, number) pair of one set in a player record.
struct SetCard {
  std::int16_t year = 0;  // 0: no card in this set
  std::int16_t cardNo = 0;

  friend bool operator==(const SetCard&, const SetCard&) = default;
};

// One ROOK.DAT record: the names and a (year, number) pair for each of the
// twelve sets; sets[n - 1] is the pair of set n, at offset 28 + 4 * (n - 1).
// The program reads only the four record sets from it.
struct PlayerRecord {
  std::string lastName;   // 15 characters as stored
  std::string firstName;  // 13 characters as stored
  std::array<SetCard, kSetCount> sets{};

  SetCard& Card(CardSet set) { return sets[static_cast<std::size_t>(Number(set) - 1)]; }
  const SetCard& Card(CardSet set) const { return sets[static_cast<std::size_t>(Number(set) - 1)]; }
  friend bool operator==(const PlayerRecord&, const PlayerRecord&) = default;
};

// A 16-bit signed little-endian integer.
inline std::int16_t LittleEndianInt16(const std::uint8_t* bytes) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8)));
}

// One whole record, decoded in line: the tables are decoded from memory a
// record after another.
inline IndexEntry IndexEntryOf(std::span<const std::uint8_t, kIndexRecordSize> record) {
  return IndexEntry{std::string(reinterpret_cast<const char*>(record.data()), kNameKeyLength),
                    LittleEndianInt16(record.data() + kNameKeyLength)};
}
inline YearEntry YearEntryOf(std::span<const std::uint8_t, kYearRecordSize> record) {
  return YearEntry{LittleEndianInt16(record.data()), LittleEndianInt16(record.data() + 2),
                   LittleEndianInt16(record.data() + 4), LittleEndianInt16(record.data() + 6)};
}

// Decoders read the first record-size bytes of `bytes` and throw
// std::out_of_range when it is shorter. Encoders pad text fields with blanks
// and cut them at their width.
IndexEntry DecodeIndexEntry(std::span<const std::uint8_t> bytes);
std::array<std::uint8_t, kIndexRecordSize> EncodeIndexEntry(const IndexEntry& entry);

PlayerRecord DecodePlayerRecord(std::span<const std::uint8_t> bytes);
std::array<std::uint8_t, kPlayerRecordSize> EncodePlayerRecord(const PlayerRecord& record);

YearEntry DecodeYearEntry(std::span<const std::uint8_t> bytes);
std::array<std::uint8_t, kYearRecordSize> EncodeYearEntry(const YearEntry& entry);

// A text field padded with blanks, or cut, to `width` characters.
std::string PadField(std::string_view text, std::size_t width);
// `text` without its trailing blanks.
std::string TrimTrailingBlanks(std::string_view text);

}  // namespace vantrel
