/*
 * Converts the card database between file bytes and C++ values: fixed-width records through the
 * Decode and Encode pairs, and the text of CARDMFG.DAT through ParseYearSets and FormatYearSets.
 * The Get and Put helpers check no bounds, so decoding starts with RequireSize and encoding with a
 * zeroed array of the full record size. The four-set PlayerRecord passes through the twelve-set
 * PlayerCards both ways, so the ROOK.DAT layout is written down once. The rest looks up a constant
 * table of card sets and builds display texts; nothing is kept between calls.
 */
#include "cards/card_records.h"

#include <stdexcept>

namespace vantrel {
namespace {

constexpr int kLastNameOffset = 0;
constexpr int kFirstNameOffset = 15;
// The names fill bytes 0 to 27 (15 + 13); twelve pairs of 4 bytes follow, so the record ends at 28
// + 48 = 76, kPlayerRecordSize.
constexpr int kSetPairsOffset = 28;

void RequireSize(std::span<const std::uint8_t> bytes, std::size_t size, const char* what) {
  if (bytes.size() < size) throw std::out_of_range(std::string(what) + ": record too short");
}

std::int16_t GetInt16(std::span<const std::uint8_t> bytes, std::size_t offset) {
  // Low byte first: C5 07 gives 0x07C5 = 1989. The step through 16 unsigned bits keeps the
  // pattern, so FF FF becomes -1 and not 65535.
  const auto value = static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
  return static_cast<std::int16_t>(value);
}

void PutInt16(std::span<std::uint8_t> bytes, std::size_t offset, std::int16_t value) {
  const auto bits = static_cast<std::uint16_t>(value);
  bytes[offset] = static_cast<std::uint8_t>(bits & 0xFF);
  bytes[offset + 1] = static_cast<std::uint8_t>(bits >> 8);
}

std::string GetText(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t width) {
  // The width is passed on, so padding blanks stay and a zero byte does not end the text.
  return std::string(reinterpret_cast<const char*>(bytes.data() + offset), width);
}

void PutText(std::span<std::uint8_t> bytes, std::size_t offset, std::size_t width,
             std::string_view text) {
  const std::string field = PadField(text, width);
  for (std::size_t i = 0; i < width; ++i) bytes[offset + i] = static_cast<std::uint8_t>(field[i]);
}

std::size_t PairOffset(int setNumber) {
  // Set 1 is at 28, set 5 at 44 and set 12 at 72; the callers' loops keep setNumber within 1 to
  // 12.
  return static_cast<std::size_t>(kSetPairsOffset + 4 * (setNumber - 1));
}

// CardSetByNumber indexes this table with SetNumber - 1, so the rows must stay in number order
// without gaps. CardSetByCode takes the first match, so the codes must differ.
constexpr std::array<CardSetInfo, kSetCount> kCardSets = {{
    {'1', 1, "Bowman"},
    {'2', 2, "Donruss"},
    {'3', 3, "Donruss Rookies"},
    {'4', 4, "Fleer"},
    {'5', 5, "Fleer Update"},
    {'6', 6, "Leaf"},
    {'7', 7, "Score"},
    {'8', 8, "Score Traded"},
    {'9', 9, "Topps"},
    {'A', 10, "Topps Traded"},
    {'B', 11, "Upper Deck"},
    {'C', 12, "Upper Deck Ext."},
}};

}  // namespace

std::string PadField(std::string_view text, std::size_t width) {
  std::string field(text.substr(0, width));
  field.resize(width, ' ');
  return field;
}

std::string TrimTrailingBlanks(std::string_view text) {
  const auto end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

IndexEntry DecodeIndexEntry(std::span<const std::uint8_t> bytes) {
  RequireSize(bytes, kIndexRecordSize, "ROOK.IDX");
  return IndexEntry{GetText(bytes, 0, kNameKeyLength), GetInt16(bytes, kNameKeyLength)};
}

std::array<std::uint8_t, kIndexRecordSize> EncodeIndexEntry(const IndexEntry& entry) {
  std::array<std::uint8_t, kIndexRecordSize> bytes{};
  PutText(bytes, 0, kNameKeyLength, entry.NameKey);
  PutInt16(bytes, kNameKeyLength, entry.PlayerRecNo);
  return bytes;
}

PlayerCards DecodePlayerCards(std::span<const std::uint8_t> bytes) {
  RequireSize(bytes, kPlayerRecordSize, "ROOK.DAT");
  PlayerCards cards;
  cards.LastName = GetText(bytes, kLastNameOffset, kLastNameLength);
  cards.FirstName = GetText(bytes, kFirstNameOffset, kFirstNameLength);
  for (int set = 1; set <= kSetCount; ++set) {
    const std::size_t offset = PairOffset(set);
    cards.Sets[set - 1] = SetCard{GetInt16(bytes, offset), GetInt16(bytes, offset + 2)};
  }
  return cards;
}

std::array<std::uint8_t, kPlayerRecordSize> EncodePlayerCards(const PlayerCards& cards) {
  std::array<std::uint8_t, kPlayerRecordSize> bytes{};
  PutText(bytes, kLastNameOffset, kLastNameLength, cards.LastName);
  PutText(bytes, kFirstNameOffset, kFirstNameLength, cards.FirstName);
  for (int set = 1; set <= kSetCount; ++set) {
    const std::size_t offset = PairOffset(set);
    PutInt16(bytes, offset, cards.Sets[set - 1].Year);
    PutInt16(bytes, offset + 2, cards.Sets[set - 1].CardNo);
  }
  return bytes;
}

PlayerRecord ToPlayerRecord(const PlayerCards& cards) {
  PlayerRecord record;
  record.LastName = cards.LastName;
  record.FirstName = cards.FirstName;
  const auto& s = cards.Sets;
  record.DonrussYear = s[kDonrussSet - 1].Year;
  record.DonrussNo = s[kDonrussSet - 1].CardNo;
  record.DonrussRookiesYear = s[kDonrussRookiesSet - 1].Year;
  record.DonrussRookiesNo = s[kDonrussRookiesSet - 1].CardNo;
  record.FleerYear = s[kFleerSet - 1].Year;
  record.FleerNo = s[kFleerSet - 1].CardNo;
  record.FleerUpdateYear = s[kFleerUpdateSet - 1].Year;
  record.FleerUpdateNo = s[kFleerUpdateSet - 1].CardNo;
  return record;
}

PlayerRecord DecodePlayerRecord(std::span<const std::uint8_t> bytes) {
  return ToPlayerRecord(DecodePlayerCards(bytes));
}

// The pairs of a new PlayerCards are zero, so the sets not assigned here are written as no card.
// Decoding a full record and encoding it again this way drops its Topps pair, for example;
// EncodePlayerCards keeps all twelve.
std::array<std::uint8_t, kPlayerRecordSize> EncodePlayerRecord(const PlayerRecord& record) {
  PlayerCards cards;
  cards.LastName = record.LastName;
  cards.FirstName = record.FirstName;
  cards.Sets[kDonrussSet - 1] = {record.DonrussYear, record.DonrussNo};
  cards.Sets[kDonrussRookiesSet - 1] = {record.DonrussRookiesYear, record.DonrussRookiesNo};
  cards.Sets[kFleerSet - 1] = {record.FleerYear, record.FleerNo};
  cards.Sets[kFleerUpdateSet - 1] = {record.FleerUpdateYear, record.FleerUpdateNo};
  return EncodePlayerCards(cards);
}

YearEntry DecodeYearEntry(std::span<const std::uint8_t> bytes) {
  RequireSize(bytes, kYearRecordSize, "YEAR.DAT");
  // The braces fill YearEntry by position, so the order here must follow its members.
  return YearEntry{GetInt16(bytes, 0), GetInt16(bytes, 2), GetInt16(bytes, 4), GetInt16(bytes, 6)};
}

std::array<std::uint8_t, kYearRecordSize> EncodeYearEntry(const YearEntry& entry) {
  std::array<std::uint8_t, kYearRecordSize> bytes{};
  PutInt16(bytes, 0, entry.Year);
  PutInt16(bytes, 2, entry.PlayerRecNo);
  PutInt16(bytes, 4, entry.SetNumber);
  PutInt16(bytes, 6, entry.CardNo);
  return bytes;
}

const std::array<CardSetInfo, kSetCount>& CardSets() { return kCardSets; }

std::optional<CardSetInfo> CardSetByNumber(int setNumber) {
  if (setNumber < 1 || setNumber > kSetCount) return std::nullopt;
  return kCardSets[static_cast<std::size_t>(setNumber - 1)];
}

std::optional<CardSetInfo> CardSetByCode(char code) {
  for (const auto& set : kCardSets) {
    if (set.Code == code) return set;
  }
  return std::nullopt;
}

void CardSetName(std::string& code, std::string& name) {
  // A result such as "10" has two characters and stops here, so a second call on the same
  // arguments changes nothing.
  if (code.size() != 1) return;
  const auto set = CardSetByCode(code[0]);
  if (!set) return;
  name = std::string(set->Name);
  if (set->SetNumber >= 10) code = std::to_string(set->SetNumber);
}

std::string PlayerName(const PlayerRecord& record) {
  return TrimTrailingBlanks(record.FirstName) + " " + TrimTrailingBlanks(record.LastName);
}

std::string CardNoText(int cardNo, int setNumber) {
  std::string text = std::to_string(cardNo);
  if (setNumber == kFleerUpdateSet) text = "U" + text;
  if (setNumber == 8 || setNumber == 10) text += "T";
  // The number has at least one digit, so three blanks guarantee the four characters taken below.
  // Card 7 of set 5 goes from "U7" to "  U7", and card 123 of set 8 fills the width as "123T"; a
  // longer text loses characters on the left.
  text = "   " + text;
  return text.substr(text.size() - 4);
}

namespace {

// A cursor over CARDMFG.DAT's text, reading fields the way sequential text
// input does.
class FieldReader {
 public:
  // A Ctrl-Z ends a DOS text file; nothing after it is read.
  explicit FieldReader(std::string_view text) : text_(text.substr(0, text.find('\x1A'))) {}

  // True when only blanks and line ends are left.
  bool AtEnd() const {
    for (std::size_t i = pos_; i < text_.size(); ++i) {
      if (!IsBlank(text_[i]) && !IsLineEnd(text_[i])) return false;
    }
    return true;
  }

  // The next field; at the end of the text, an empty one.
  std::string Next() {
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
    std::string field;
    // A quote counts only at the start of a field. Between quotes a comma is text: "2,9" x, gives
    // 2,9 and the x is skipped. Stopping at the line end keeps an unclosed quote from taking in
    // the next line.
    if (pos_ < text_.size() && text_[pos_] == '"') {
      ++pos_;
      while (pos_ < text_.size() && text_[pos_] != '"' && !IsLineEnd(text_[pos_])) {
        field += text_[pos_++];
      }
      if (pos_ < text_.size() && text_[pos_] == '"') ++pos_;
      while (pos_ < text_.size() && text_[pos_] != ',' && !IsLineEnd(text_[pos_])) ++pos_;
    } else {
      while (pos_ < text_.size() && text_[pos_] != ',' && !IsLineEnd(text_[pos_])) {
        field += text_[pos_++];
      }
      field = TrimBlanksRight(field);
    }
    // Takes one separator at most, so two commas in a row enclose an empty field.
    SkipSeparator();
    return field;
  }

 private:
  static bool IsBlank(char c) { return c == ' ' || c == '\t'; }
  static bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

  static std::string TrimBlanksRight(const std::string& s) {
    std::size_t end = s.size();
    while (end > 0 && IsBlank(s[end - 1])) --end;
    return s.substr(0, end);
  }

  void SkipSeparator() {
    if (pos_ >= text_.size()) return;
    if (text_[pos_] == ',') {
      ++pos_;
    } else if (text_[pos_] == '\r') {
      ++pos_;
      // CR LF is one separator; an LF left behind would read as an empty field and shift the
      // fields after it.
      if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    } else if (text_[pos_] == '\n') {
      ++pos_;
    }
  }

  // Only a view: the text must outlive the reader. The fields Next returns are copies.
  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

YearSetsList ParseYearSets(std::string_view text, std::size_t capacity) {
  YearSetsList list;
  FieldReader reader(text);
  while (!reader.AtEnd()) {
    // Asked only after AtEnd has found more text, so a file of exactly `capacity` pairs is not
    // called truncated.
    if (list.Pairs.size() >= capacity) {
      list.Truncated = true;
      break;
    }
    YearSets pair;
    pair.YearText = reader.Next();
    pair.SetCodes = reader.Next();
    list.Pairs.push_back(std::move(pair));
  }
  return list;
}

std::string FormatYearSets(const std::vector<YearSets>& pairs) {
  std::string text;
  // Nothing is quoted, so the texts must hold no comma or line end if ParseYearSets is to read
  // back the same pairs.
  for (const auto& pair : pairs) text += pair.YearText + "," + pair.SetCodes + "\r\n";
  return text;
}

}  // namespace vantrel
