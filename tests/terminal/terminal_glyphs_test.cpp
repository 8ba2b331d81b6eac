/*
 * Checks how each PC byte falls back to a printable ASCII character and, where there is one, a
 * letter of the terminal's line drawing set.
 */
#include "terminal/terminal_glyphs.h"

#include <gtest/gtest.h>

#include <string>

namespace vantrel {
namespace {

TEST(NarrowGlyph, NeverAControlCharacter) {
  const std::string acsLetters = "+,-.0`afghijklmnopqrstuvwxyz{|}~";
  for (int b = 0; b < 256; ++b) {
    const NarrowGlyph g = NarrowGlyphFor(static_cast<std::uint8_t>(b));
    EXPECT_TRUE(g.ascii >= 32 && g.ascii < 127) << "byte " << b;
    // Zero means the byte has no line drawing letter, so only the ASCII character counts.
    if (g.acs != 0) {
      EXPECT_NE(acsLetters.find(g.acs), std::string::npos) << "byte " << b;
    }
  }
}

TEST(NarrowGlyph, LinesOfEveryStyleUseTheLineDrawingSet) {
  struct Case {
    std::uint8_t byte;
    char acs;
  };
  // Double and mixed lines share the single line's letter: 0xCD gives 'q' just as 0xC4 does.
  const Case cases[] = {
      {0xC4, 'q'}, {0xCD, 'q'}, {0xB3, 'x'}, {0xBA, 'x'}, {0xDA, 'l'}, {0xC9, 'l'},
      {0xD5, 'l'}, {0xBB, 'k'}, {0xC8, 'm'}, {0xBC, 'j'}, {0xBE, 'j'}, {0xCC, 't'},
      {0xB9, 'u'}, {0xCB, 'w'}, {0xCA, 'v'}, {0xCE, 'n'}, {0xB0, 'h'}, {0xDB, '0'},
      {0x18, '-'}, {0x19, '.'}, {'A', 0},    {0x01, 0},   {0x82, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NarrowGlyphFor(c.byte).acs, c.acs) << "byte " << int{c.byte};
  }
  EXPECT_EQ(NarrowGlyphFor('A').ascii, 'A');
  // Byte 0x82 is é in code page 437, so the fallback keeps the letter and drops the accent.
  EXPECT_EQ(NarrowGlyphFor(0x82).ascii, 'e');
}

}  // namespace
}  // namespace vantrel
