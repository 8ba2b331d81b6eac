/*
 * Converts card database records between raw bytes and structs, one record per call. Each decoder
 * checks the length first, because the helpers beneath it index the bytes unchecked; each encoder
 * fills a fixed-size array that it returns by value. Text passes through with its blanks kept, so
 * decoding a record and encoding it again gives the same bytes. Field values such as years and set
 * numbers are not checked against their ranges here.
 */
#include "cardfile/records.h"

#include <algorithm>
#include <stdexcept>

namespace vantrel {
namespace {

// The names fill bytes 0 to 14 and 15 to 27, so the pairs start at 28; a changed name width must
// move the offsets after it.
constexpr int kLastNameOffset = 0;
constexpr int kFirstNameOffset = 15;
constexpr int kSetPairsOffset = 28;

// Sets a lower bound only: bytes past `size` are ignored. It must run before first<N>(), whose
// behaviour is undefined on a shorter span.
void RequireSize(std::span<const std::uint8_t> bytes, std::size_t size, const char* what) {
  if (bytes.size() < size) throw std::out_of_range(std::string(what) + ": record too short");
}

std::int16_t GetInt16(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return LittleEndianInt16(bytes.data() + offset);
}

// Goes through the unsigned type so that negative values split by their bit pattern: 1989 (0x07C5)
// is stored as C5 07, -2 as FE FF.
void PutInt16(std::span<std::uint8_t> bytes, std::size_t offset, std::int16_t value) {
  const auto bits = static_cast<std::uint16_t>(value);
  bytes[offset] = static_cast<std::uint8_t>(bits & 0xFF);
  bytes[offset + 1] = static_cast<std::uint8_t>(bits >> 8);
}

std::string GetText(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t width) {
  return std::string(reinterpret_cast<const char*>(bytes.data() + offset), width);
}

// PadField returns exactly `width` characters, so the loop never reads past a short text nor
// writes into the next field.
void PutText(std::span<std::uint8_t> bytes, std::size_t offset, std::size_t width,
             std::string_view text) {
  const std::string field = PadField(text, width);
  for (std::size_t i = 0; i < width; ++i) bytes[offset + i] = static_cast<std::uint8_t>(field[i]);
}

// Set numbers count from 1: set 1 is at 28, set 12 at 72, its four bytes ending the 76-byte
// record.
std::size_t PairOffset(int setNumber) {
  return kSetPairsOffset + 4 * static_cast<std::size_t>(setNumber - 1);
}

}  // namespace

bool IsRecordSet(int setNumber) {
  return std::any_of(kRecordSets.begin(), kRecordSets.end(),
                     [setNumber](CardSet set) { return Number(set) == setNumber; });
}

std::string PadField(std::string_view text, std::size_t width) {
  std::string field(text.substr(0, width));
  field.resize(width, ' ');
  return field;
}

// Only spaces are cut; a trailing zero byte or tab stays. An all-blank field gives an empty
// string.
std::string TrimTrailingBlanks(std::string_view text) {
  const auto end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

IndexEntry DecodeIndexEntry(std::span<const std::uint8_t> bytes) {
  RequireSize(bytes, kIndexRecordSize, "ROOK.IDX");
  return IndexEntryOf(bytes.first<kIndexRecordSize>());
}

std::array<std::uint8_t, kIndexRecordSize> EncodeIndexEntry(const IndexEntry& entry) {
  std::array<std::uint8_t, kIndexRecordSize> bytes{};
  PutText(bytes, 0, kNameKeyLength, entry.nameKey);
  PutInt16(bytes, kNameKeyLength, entry.playerRecNo);
  return bytes;
}

PlayerRecord DecodePlayerRecord(std::span<const std::uint8_t> bytes) {
  RequireSize(bytes, kPlayerRecordSize, "ROOK.DAT");
  PlayerRecord record;
  record.lastName = GetText(bytes, kLastNameOffset, kLastNameLength);
  record.firstName = GetText(bytes, kFirstNameOffset, kFirstNameLength);
  for (int set = 1; set <= kSetCount; ++set) {
    const std::size_t offset = PairOffset(set);
    record.sets[set - 1] = SetCard{GetInt16(bytes, offset), GetInt16(bytes, offset + 2)};
  }
  return record;
}

std::array<std::uint8_t, kPlayerRecordSize> EncodePlayerRecord(const PlayerRecord& record) {
  std::array<std::uint8_t, kPlayerRecordSize> bytes{};
  PutText(bytes, kLastNameOffset, kLastNameLength, record.lastName);
  PutText(bytes, kFirstNameOffset, kFirstNameLength, record.firstName);
  for (int set = 1; set <= kSetCount; ++set) {
    const std::size_t offset = PairOffset(set);
    PutInt16(bytes, offset, record.sets[set - 1].year);
    PutInt16(bytes, offset + 2, record.sets[set - 1].cardNo);
  }
  return bytes;
}

YearEntry DecodeYearEntry(std::span<const std::uint8_t> bytes) {
  RequireSize(bytes, kYearRecordSize, "YEAR.DAT");
  return YearEntryOf(bytes.first<kYearRecordSize>());
}

// The order of these offsets must match YearEntryOf, which reads them back.
std::array<std::uint8_t, kYearRecordSize> EncodeYearEntry(const YearEntry& entry) {
  std::array<std::uint8_t, kYearRecordSize> bytes{};
  PutInt16(bytes, 0, entry.year);
  PutInt16(bytes, 2, entry.playerRecNo);
  PutInt16(bytes, 4, entry.setNumber);
  PutInt16(bytes, 6, entry.cardNo);
  return bytes;
}

}  // namespace vantrel
