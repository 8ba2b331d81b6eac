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

// One ROOK.DAT record as the program reads it: the names and the (year,
// number) pairs of the four record sets. A year of 0 means no card in that
// set.
struct PlayerRecord {
  std::string lastName;   // 15 characters as stored
  std::string firstName;  // 13 characters as stored
  std::int16_t donrussYear = 0;
  std::int16_t donrussNo = 0;
  std::int16_t donrussRookiesYear = 0;
  std::int16_t donrussRookiesNo = 0;
  std::int16_t fleerYear = 0;
  std::int16_t fleerNo = 0;
  std::int16_t fleerUpdateYear = 0;
  std::int16_t fleerUpdateNo = 0;

  friend bool operator==(const PlayerRecord&, const PlayerRecord&) = default;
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

// A whole ROOK.DAT record with all twelve pairs, as the database tool writes
// it. Sets[SetNumber - 1] is the pair at offset 28 + 4 * (SetNumber - 1).
struct PlayerCards {
  std::string lastName;
  std::string firstName;
  std::array<SetCard, kSetCount> sets{};

  SetCard& Pair(CardSet set) { return sets[static_cast<std::size_t>(Number(set) - 1)]; }
  const SetCard& Pair(CardSet set) const { return sets[static_cast<std::size_t>(Number(set) - 1)]; }
  friend bool operator==(const PlayerCards&, const PlayerCards&) = default;
};

// Decoders read the first record-size bytes of `bytes` and throw
// std::out_of_range when it is shorter. Encoders pad text fields with blanks
// and cut them at their width.
IndexEntry DecodeIndexEntry(std::span<const std::uint8_t> bytes);
std::array<std::uint8_t, kIndexRecordSize> EncodeIndexEntry(const IndexEntry& entry);

PlayerRecord DecodePlayerRecord(std::span<const std::uint8_t> bytes);
// Writes the four pairs the record holds and zeros everywhere else.
std::array<std::uint8_t, kPlayerRecordSize> EncodePlayerRecord(const PlayerRecord& record);

PlayerCards DecodePlayerCards(std::span<const std::uint8_t> bytes);
std::array<std::uint8_t, kPlayerRecordSize> EncodePlayerCards(const PlayerCards& cards);
// The program's view of a whole record (names kept as given).
PlayerRecord ToPlayerRecord(const PlayerCards& cards);

YearEntry DecodeYearEntry(std::span<const std::uint8_t> bytes);
std::array<std::uint8_t, kYearRecordSize> EncodeYearEntry(const YearEntry& entry);

// A text field padded with blanks, or cut, to `width` characters.
std::string PadField(std::string_view text, std::size_t width);
// `text` without its trailing blanks.
std::string TrimTrailingBlanks(std::string_view text);

}  // namespace vantrel
