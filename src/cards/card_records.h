#pragma once
// The card database's records and tables: the binary records of ROOK.IDX,
// ROOK.DAT and YEAR.DAT, the card-set codes, the text forms of names and card
// numbers, and the year/set-code pairs of CARDMFG.DAT.
//
// All integers in the files are 16-bit signed little-endian; all text is
// single-byte (code page 437), left-aligned and padded with blanks. Records
// are encoded and decoded field by field, never by casting a struct.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

inline constexpr int kIndexRecordSize = 16;   // ROOK.IDX
inline constexpr int kPlayerRecordSize = 76;  // ROOK.DAT
inline constexpr int kYearRecordSize = 8;     // YEAR.DAT

inline constexpr int kNameKeyLength = 14;
inline constexpr int kLastNameLength = 15;
inline constexpr int kFirstNameLength = 13;

inline constexpr int kSetCount = 12;
inline constexpr int kFirstYear = 1981;
inline constexpr int kLastYear = 1991;

// Capacities of the in-memory tables; a database must fit them.
inline constexpr int kNameIndexCapacity = 5000;
inline constexpr int kYearTableCapacity = 10000;
inline constexpr int kYearSetsCapacity = 45;
inline constexpr int kMatchCapacity = 200;
inline constexpr int kMaxPlayers = 32767;  // PlayerRecNo is a signed 16-bit number

// Set numbers of the four sets a player record is read for.
inline constexpr int kDonrussSet = 2;
inline constexpr int kDonrussRookiesSet = 3;
inline constexpr int kFleerSet = 4;
inline constexpr int kFleerUpdateSet = 5;

// One ROOK.IDX record.
struct IndexEntry {
  std::string NameKey;  // 14 characters as stored, blanks kept
  std::int16_t PlayerRecNo = 0;

  friend bool operator==(const IndexEntry&, const IndexEntry&) = default;
};

// One ROOK.DAT record as the program reads it: the names and the (year,
// number) pairs of the four sets the display box fills. A year of 0 means no
// card in that set.
struct PlayerRecord {
  std::string LastName;   // 15 characters as stored
  std::string FirstName;  // 13 characters as stored
  std::int16_t DonrussYear = 0;
  std::int16_t DonrussNo = 0;
  std::int16_t DonrussRookiesYear = 0;
  std::int16_t DonrussRookiesNo = 0;
  std::int16_t FleerYear = 0;
  std::int16_t FleerNo = 0;
  std::int16_t FleerUpdateYear = 0;
  std::int16_t FleerUpdateNo = 0;

  friend bool operator==(const PlayerRecord&, const PlayerRecord&) = default;
};

// One YEAR.DAT record: a player's rookie card in a set of a year.
struct YearEntry {
  std::int16_t Year = 0;
  std::int16_t PlayerRecNo = 0;
  std::int16_t SetNumber = 0;
  std::int16_t CardNo = 0;

  friend bool operator==(const YearEntry&, const YearEntry&) = default;
};

// A (year, number) pair of one set in a player record.
struct SetCard {
  std::int16_t Year = 0;  // 0: no card in this set
  std::int16_t CardNo = 0;

  friend bool operator==(const SetCard&, const SetCard&) = default;
};

// A whole ROOK.DAT record with all twelve pairs, as the database tool writes
// it. Sets[SetNumber - 1] is the pair at offset 28 + 4 * (SetNumber - 1).
struct PlayerCards {
  std::string LastName;
  std::string FirstName;
  std::array<SetCard, kSetCount> Sets{};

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

// ---- Card sets ----

struct CardSetInfo {
  char Code;               // CardSetCode: "1".."9", "A", "B", "C"
  std::int16_t SetNumber;  // 1..12
  std::string_view Name;   // as the set box and the dump show it
};

// The twelve sets in SetNumber order.
const std::array<CardSetInfo, kSetCount>& CardSets();
// The set of a SetNumber (1..12), or nothing.
std::optional<CardSetInfo> CardSetByNumber(int setNumber);
// The set whose CardSetCode is exactly `code` (no case folding), or nothing.
std::optional<CardSetInfo> CardSetByCode(char code);

// On a one-character code of the table, sets `name` to the set's name, and
// turns "A", "B", "C" into "10", "11", "12" so that the code's numeric value
// is the SetNumber. Any other code changes neither argument.
void CardSetName(std::string& code, std::string& name);

// ---- Text forms ----

// FirstName and LastName without their trailing blanks, joined by one blank.
std::string PlayerName(const PlayerRecord& record);

// The card number right-aligned in four columns: "U" before the digits for
// Fleer Update, "T" after them for Score Traded and Topps Traded; the
// rightmost four characters of three blanks followed by that text.
std::string CardNoText(int cardNo, int setNumber);

// ---- CARDMFG.DAT ----

struct YearSets {
  std::string YearText;  // compared as text with the typed year
  std::string SetCodes;  // one CardSetCode per set, in the order offered

  friend bool operator==(const YearSets&, const YearSets&) = default;
};

struct YearSetsList {
  std::vector<YearSets> Pairs;  // in file order, at most the capacity
  bool Truncated = false;       // the file held more pairs than the capacity
};

// Reads the pairs of CARDMFG.DAT. Fields are separated by a comma or a line
// end (CR LF, LF or CR); a field's leading blanks (and tabs) are skipped; an
// unquoted field ends at the next comma or line end and loses its trailing
// blanks; a field may be enclosed in double quotes (a quoted field ends at
// the closing quote or the line end; anything between the closing quote and
// the next separator is ignored). Reading stops at the end of the text or at
// a Ctrl-Z, the old end-of-file mark; blank space after the last pair is not
// a pair, and a pair cut short by the end has empty codes. Any bytes are
// accepted. At most `capacity` pairs are read; Truncated tells of more. SetCodes are kept whole,
// even beyond twelve characters: the reader of the pairs enforces its own limit.
YearSetsList ParseYearSets(std::string_view text, std::size_t capacity = kYearSetsCapacity);

// The pairs as CARDMFG.DAT text: "YEAR,CODES" per line, CR LF line ends.
std::string FormatYearSets(const std::vector<YearSets>& pairs);

}  // namespace vantrel
