/*
 * Checks the code page 437 conversions in both directions, first on chosen glyphs and then over
 * all 256 byte values.
 */
#include "base/cp437.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(Cp437, GlyphsOfTheTable) {
  struct Case {
    int byte;
    const char* utf8;
  };
  const Case cases[] = {
      {0, " "},   {1, "☺"},   {3, "♥"},   {7, "•"},   {8, "◘"},   {10, "◙"},  {13, "♪"},
      {18, "↕"},  {24, "↑"},  {25, "↓"},  {27, "←"},  {32, " "},  {65, "A"},  {127, "⌂"},
      {128, "Ç"}, {130, "é"}, {164, "ñ"}, {176, "░"}, {179, "│"}, {186, "║"}, {196, "─"},
      {201, "╔"}, {205, "═"}, {209, "╤"}, {219, "█"}, {223, "▀"}, {224, "α"}, {254, "■"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Cp437ToUtf8(std::string(1, static_cast<char>(c.byte))), c.utf8) << c.byte;
}

TEST(Cp437, NoByteBecomesAControlCharacterAndGlyphsMapBack) {
  for (int b = 0; b < 256; ++b) {
    const char32_t cp = Cp437ToUnicode(static_cast<std::uint8_t>(b));
    EXPECT_TRUE(cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0)) << b;
    const char a = Cp437ToAscii(static_cast<std::uint8_t>(b));
    EXPECT_TRUE(a >= 0x20 && a < 0x7F) << b;
    // Bytes 0 and 32 both show as a space, so the way back cannot return both; the ends of the
    // range and 32 are left out.
    if (b >= 1 && b <= 254 && b != 32) {
      EXPECT_EQ(UnicodeToCp437(cp), b) << b;
    }
  }
  EXPECT_EQ(UnicodeToCp437(U'€'), std::nullopt);
  // Byte 27 shows as an arrow, so the escape character itself belongs to no byte.
  EXPECT_EQ(UnicodeToCp437(0x1B), std::nullopt);
}

}  // namespace
}  // namespace vantrel
