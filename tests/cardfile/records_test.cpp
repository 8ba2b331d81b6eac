/*
 * Pins down the byte layout of the card file records, the set table, the card number text and the
 * reading of year and set-code text. The record tests encode values, compare raw bytes at fixed
 * offsets, then decode them again, so a mistake made alike in both directions still shows. The
 * text tests pass the same input to ParseYearSets and to ReadYearSets and expect equal pairs from
 * both. Later tests cover the limits: pair capacity, byte count, and arbitrary bytes as input.
 */
#include "cardfile/records.h"
#include "cardfile/cardmfg.h"
#include "cardfile/text_forms.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <streambuf>
#include <vector>

namespace vantrel {
namespace {

std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<std::uint8_t> bytes;
  // Taking int lets callers write values such as 0xC3 in braces; each is narrowed to one byte
  // here.
  for (int v : values) bytes.push_back(static_cast<std::uint8_t>(v));
  return bytes;
}

TEST(CardRecords, IndexEntryIsKeyThenLittleEndianRecNo) {
  const auto bytes = EncodeIndexEntry({"Brell", 0x1234});
  // The key fills bytes 0 to 13, padded with blanks, and the record number takes the last two of
  // the 16 bytes.
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 14), "Brell         ");
  EXPECT_EQ(bytes[14], 0x34);
  EXPECT_EQ(bytes[15], 0x12);
  // Decoding keeps the padding, so the key that comes back is 14 characters long and differs from
  // the "Brell" that went in.
  EXPECT_EQ(DecodeIndexEntry(bytes), (IndexEntry{"Brell         ", 0x1234}));
  // A key is cut at 14 characters.
  EXPECT_EQ(DecodeIndexEntry(EncodeIndexEntry({"Abcdefghijklmnop", 1})).nameKey, "Abcdefghijklmn");
}

TEST(CardRecords, YearEntryFieldsAndNegativeNumbers) {
  // Four 16-bit numbers, low byte first, negatives in two's complement: 1987 is 0x07C3 and gives
  // C3 07, -2 is 0xFFFE and gives FE FF, and -32768 is 0x8000 and gives 00 80.
  const YearEntry entry{1987, -2, 5, -32768};
  const auto bytes = EncodeYearEntry(entry);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()),
            Bytes({0xC3, 0x07, 0xFE, 0xFF, 0x05, 0x00, 0x00, 0x80}));
  EXPECT_EQ(DecodeYearEntry(bytes), entry);
}

TEST(CardRecords, PlayerRecordLayout) {
  PlayerRecord cards;
  cards.lastName = "Peñalvo";  // bytes as given; the tool stores code page 437
  cards.firstName = "Amos";
  for (int set = 1; set <= kSetCount; ++set) {
    // The casts are needed because braces reject narrowing from a non-constant int. Each set gets
    // its own year and number, so swapped slots would show.
    cards.sets[static_cast<std::size_t>(set - 1)] = {static_cast<std::int16_t>(1980 + set),
                                                     static_cast<std::int16_t>(-set)};
  }
  const auto bytes = EncodePlayerRecord(cards);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 15), PadField("Peñalvo", 15));
  EXPECT_EQ(std::string(bytes.begin() + 15, bytes.begin() + 28), "Amos         ");
  for (int set = 1; set <= kSetCount; ++set) {
    // The names take 15 + 13 = 28 bytes, then each set has four: year, then card number. Set 12
    // starts at 72, which makes the record 76 bytes long.
    const std::size_t off = static_cast<std::size_t>(28 + 4 * (set - 1));
    EXPECT_EQ(bytes[off] | (bytes[off + 1] << 8), 1980 + set) << "set " << set;
    // The two bytes are joined as an unsigned value, so -set reads as 0x10000 - set; for set 2
    // that is 0xFFFE.
    EXPECT_EQ(bytes[off + 2] | (bytes[off + 3] << 8), 0x10000 - set) << "set " << set;
  }
  // Only the sets are compared, since decoded names come back padded to their field widths.
  EXPECT_EQ(DecodePlayerRecord(bytes).sets, cards.sets);

  const PlayerRecord record = DecodePlayerRecord(bytes);
  EXPECT_EQ(record.Card(CardSet::kDonruss).year, 1982);
  EXPECT_EQ(record.Card(CardSet::kDonruss).cardNo, -2);
  EXPECT_EQ(record.Card(CardSet::kDonrussRookies).year, 1983);
  EXPECT_EQ(record.Card(CardSet::kFleer).year, 1984);
  EXPECT_EQ(record.Card(CardSet::kFleerUpdate).year, 1985);
  EXPECT_EQ(record.Card(CardSet::kFleerUpdate).cardNo, -5);
}

TEST(CardRecords, PlayerRecordRoundTripLeavesUnreadSetsZero) {
  PlayerRecord record{"Zorn", "Ed", {}};
  record.Card(CardSet::kDonruss) = {1983, 44};
  record.Card(CardSet::kFleer) = {1987, 604};
  record.Card(CardSet::kFleerUpdate) = {1986, -7};
  const auto bytes = EncodePlayerRecord(record);
  PlayerRecord stored = record;
  stored.lastName = PadField("Zorn", 15);
  stored.firstName = PadField("Ed", 13);
  EXPECT_EQ(DecodePlayerRecord(bytes), stored);
  // Bytes 28 to 31 belong to set 1, and 48 to 75 to sets 6 to 12. The sets filled above, 2, 4 and
  // 5, lie between them.
  for (std::size_t off : {28u, 29u, 30u, 31u}) EXPECT_EQ(bytes[off], 0);
  for (std::size_t off = 48; off < 76; ++off) EXPECT_EQ(bytes[off], 0) << off;
}

TEST(CardRecords, ShortBufferIsRefused) {
  // Each buffer is one byte shorter than its record: 15 of 16, 75 of 76, 7 of 8.
  const std::vector<std::uint8_t> shortBuffer(15);
  EXPECT_THROW(DecodeIndexEntry(shortBuffer), std::out_of_range);
  EXPECT_THROW(DecodePlayerRecord(std::vector<std::uint8_t>(75)), std::out_of_range);
  EXPECT_THROW(DecodeYearEntry(std::vector<std::uint8_t>(7)), std::out_of_range);
}

TEST(CardSets, TableOfCodesNumbersAndNames) {
  const std::string codes = "123456789ABC";
  for (int n = 1; n <= kSetCount; ++n) {
    const auto set = CardSetByNumber(n);
    ASSERT_TRUE(set);
    EXPECT_EQ(set->code, codes[static_cast<std::size_t>(n - 1)]);
    EXPECT_EQ(CardSetByCode(set->code)->SetNumber(), n);
  }
  EXPECT_EQ(CardSetByNumber(1)->name, "Bowman");
  EXPECT_EQ(CardSetByNumber(8)->name, "Score Traded");
  EXPECT_EQ(CardSetByNumber(12)->name, "Upper Deck Ext.");
  EXPECT_FALSE(CardSetByNumber(0));
  EXPECT_FALSE(CardSetByNumber(13));
  // Codes are case sensitive: 'A' is set 10, while 'a' matches nothing.
  EXPECT_FALSE(CardSetByCode('a'));
  EXPECT_FALSE(CardSetByCode('0'));
}

TEST(CardTexts, PlayerNameTrimsTrailingBlanks) {
  PlayerRecord record;
  record.lastName = PadField("Van Dorrel", 15);
  record.firstName = PadField("Amos", 13);
  EXPECT_EQ(PlayerName(record), "Amos Van Dorrel");
}

TEST(CardTexts, CardNoText) {
  struct Case {
    int cardNo, setNumber;
    std::string want;
  };
  // Set 5 puts U before the number, sets 8 and 10 put T after it. The text is right-aligned in
  // four columns and an overlong one loses its left end: card 1234 of set 5 would be U1234 and
  // shows as 1234.
  const Case cases[] = {
      {5, 4, "   5"},    {132, 5, "U132"},  {12, 8, " 12T"},    {7, 5, "  U7"},
      {45, 10, " 45T"},  {123, 4, " 123"},  {0, 2, "   0"},     {-3, 9, "  -3"},
      {-12, 10, "-12T"}, {1234, 5, "1234"}, {12345, 9, "2345"}, {604, 12, " 604"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CardNoText(c.cardNo, c.setNumber), c.want)
        << "card " << c.cardNo << " set " << c.setNumber;
  }
}

std::vector<YearSets> Pairs(std::string_view text, std::size_t capacity = kYearSetsCapacity) {
  return ParseYearSets(text, capacity).pairs;
}

// The same text read from a stream.
YearSetsList StreamPairs(std::string_view text, std::size_t capacity = kYearSetsCapacity) {
  // The braces matter: with parentheses this line would declare a function instead of a stream.
  std::istringstream in{std::string(text)};
  return ReadYearSets(in, capacity);
}

TEST(CardMfg, FieldRules) {
  struct Case {
    std::string name, text;
    std::vector<YearSets> want;
  };
  // Fields pair up in order, whatever separator lies between them. In the blank line case the
  // fields are 1981, 29, empty, 1982, 4, so the third pair is 4 with empty codes. The Ctrl-Z
  // literal is split because a hex escape would otherwise swallow the digits after it.
  const Case cases[] = {
      {"CR LF lines", "1981,249A\r\n1982,249A\r\n", {{"1981", "249A"}, {"1982", "249A"}}},
      {"LF only", "1981,29\n1982,4\n", {{"1981", "29"}, {"1982", "4"}}},
      {"no last line end", "1981,29\r\n1982,4", {{"1981", "29"}, {"1982", "4"}}},
      {"blanks around", "  1981 ,  29A  \r\n", {{"1981", "29A"}}},
      {"quoted", "\"1981\",\" 29 \"\r\n", {{"1981", " 29 "}}},
      {"text after closing quote", "\"1981\"x,\"29\"  \r\n", {{"1981", "29"}}},
      {"a comma between pairs", "1981,29,1982,4\r\n", {{"1981", "29"}, {"1982", "4"}}},
      {"line end between fields", "1981\r\n29\r\n", {{"1981", "29"}}},
      {"empty codes", "1985,\r\n1986,2\r\n", {{"1985", ""}, {"1986", "2"}}},
      {"trailing blank lines", "1981,29\r\n\r\n  \r\n", {{"1981", "29"}}},
      {"cut short pair", "1981,29\r\n1982", {{"1981", "29"}, {"1982", ""}}},
      {"empty file", "", {}},
      {"Ctrl-Z ends the text",
       "1981,29\r\n\x1A"
       "1982,4\r\n",
       {{"1981", "29"}}},
      {"unterminated quote", "\"1981\r\n29\r\n", {{"1981", "29"}}},
      // A line end is a separator like a comma, so a blank line inside the
      // text is an empty field and moves the fields after it along.
      {"blank line between pairs",
       "1981,29\r\n \r\n1982,4",
       {{"1981", "29"}, {"", "1982"}, {"4", ""}}},
      {"CR, LF and CR LF each end one line",
       "1981\r\r\n1982\n\r1983",
       {{"1981", ""}, {"1982", ""}, {"1983", ""}}},
      {"blank lines at the start", "\n\n1981,29", {{"", ""}, {"1981", "29"}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Pairs(c.text), c.want) << c.name;
    const YearSetsList streamed = StreamPairs(c.text);
    EXPECT_EQ(streamed.pairs, c.want) << c.name << " (stream)";
    EXPECT_FALSE(streamed.truncated || streamed.tooLarge) << c.name << " (stream)";
  }
}

TEST(CardMfg, CapacityStopsReading) {
  std::string text;
  for (int i = 0; i < 50; ++i) text += std::to_string(1950 + i) + ",9\r\n";
  const auto list = ParseYearSets(text, 45);
  EXPECT_EQ(list.pairs.size(), 45u);
  EXPECT_TRUE(list.truncated);
  // The first 45 pairs are kept, so the last year is 1950 + 44 = 1994. A capacity of exactly 50
  // drops nothing and does not count as truncated.
  EXPECT_EQ(list.pairs.back().yearText, "1994");
  EXPECT_FALSE(ParseYearSets(text, 50).truncated);
  const YearSetsList streamed = StreamPairs(text, 45);
  EXPECT_EQ(streamed.pairs, list.pairs);
  EXPECT_TRUE(streamed.truncated);
}

// An endless line of junk bytes, counting how many it gave out.
class EndlessJunk : public std::streambuf {
 public:
  // Counts bytes made available to the stream, which can run ahead of those the reader has taken.
  std::size_t served = 0;

 protected:
  // Never reports end of file, so only the reader's own limit can stop the loop.
  int_type underflow() override {
    chunk_.assign(4096, '9');
    served += chunk_.size();
    // The get area points into chunk_, so the string must stay unchanged until the next refill.
    setg(chunk_.data(), chunk_.data(), chunk_.data() + chunk_.size());
    return traits_type::to_int_type(chunk_[0]);
  }

 private:
  std::string chunk_;
};

TEST(CardMfg, AStreamIsReadNoFurtherThanItsLimit) {
  struct Case {
    std::string name, text;
    std::uintmax_t maxBytes;
    bool tooLarge;
    std::vector<YearSets> pairs;
  };
  // The first text is 9 bytes long. With a limit of 8 only the LF is left over, yet tooLarge is
  // set though the pair is whole. With 7, the Ctrl-Z is the byte just past the limit and ends the
  // text, so tooLarge stays false.
  const Case cases[] = {
      {"exactly the limit", "1981,29\r\n", 9, false, {{"1981", "29"}}},
      {"one byte over", "1981,29\r\n", 8, true, {{"1981", "29"}}},
      {"cut inside a field", "1981,29\r\n", 6, true, {{"1981", "2"}}},
      {"blank space over", "1981,29\r\n   ", 9, true, {{"1981", "29"}}},
      {"a Ctrl-Z at the limit ends the text", "1981,29\x1A junk", 7, false, {{"1981", "29"}}},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.text);
    const YearSetsList list = ReadYearSets(in, kYearSetsCapacity, c.maxBytes);
    EXPECT_EQ(list.tooLarge, c.tooLarge) << c.name;
    EXPECT_EQ(list.pairs, c.pairs) << c.name;
  }

  // A line that never ends: reading stops at the limit, having held no more.
  EndlessJunk junk;
  std::istream in(&junk);
  const YearSetsList list = ReadYearSets(in);
  EXPECT_TRUE(list.tooLarge);
  // ASSERT rather than EXPECT, because the next line indexes the first pair.
  ASSERT_EQ(list.pairs.size(), 1u);
  EXPECT_EQ(list.pairs[0].yearText.size(), kCardMfgMaxBytes);
  // The allowance of 4096 is one chunk, since the buffer hands out whole chunks and the limit may
  // fall inside one.
  EXPECT_LE(junk.served, kCardMfgMaxBytes + 4096);
}

TEST(CardMfg, FormatReadsBack) {
  const std::vector<YearSets> pairs = {{"1981", "249A"}, {"1985", ""}, {"1991", "123456789ABC"}};
  // An empty code list still gets its comma, which keeps the year paired with an empty field on
  // reading back.
  EXPECT_EQ(FormatYearSets(pairs), "1981,249A\r\n1985,\r\n1991,123456789ABC\r\n");
  EXPECT_EQ(Pairs(FormatYearSets(pairs)), pairs);
}

TEST(CardMfg, AnyBytesAreSafe) {
  // The fixed seed gives the same texts on each run, so a failure can be repeated.
  std::mt19937 random(1987);
  // The explicit length is needed because the text holds a zero byte, where a plain C string would
  // end.
  const std::string alphabet = std::string(
      "\",\r\n \t\x1A"
      "19AB\0\xFF",
      14);
  for (int round = 0; round < 2000; ++round) {
    std::string text(random() % 64, ' ');
    for (auto& c : text) {
      // About half the characters come from the separators, quotes and digits the parser treats
      // specially, the rest from the whole byte range.
      c = (random() % 2) ? alphabet[random() % alphabet.size()] : static_cast<char>(random());
    }
    const auto list = ParseYearSets(text, 45);
    EXPECT_LE(list.pairs.size(), 45u);
  }
}

}  // namespace
}  // namespace vantrel
