#include "terminal/terminal_colours.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(ClassifyColours, NeedsAPairForEveryCombination) {
  struct Case {
    bool hasColours;
    int colours, pairs;
    ColourDepth expected;
  };
  const Case cases[] = {
      {false, 256, 65536, ColourDepth::kMonochrome},
      {true, 2, 2, ColourDepth::kMonochrome},
      {true, 8, 64, ColourDepth::k8},
      {true, 16, 256, ColourDepth::k16},
      {true, 16, 64, ColourDepth::k8},  // 16 x 8 combinations would not fit
      {true, 88, 256, ColourDepth::k16},
      {true, 256, 65536, ColourDepth::k256},
      {true, 256, 64, ColourDepth::k8},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClassifyColours(c.hasColours, c.colours, c.pairs), c.expected)
        << c.colours << " colours, " << c.pairs << " pairs";
  }
}

TEST(NearestXterm256, VgaPaletteIndices) {
  // Dark grey and light grey are closer to the grey ramp than to the cube.
  const int expected[16] = {16,  19, 34, 37, 124, 127, 130, 248,
                            240, 63, 83, 87, 203, 207, 227, 231};
  for (int pc = 0; pc < 16; ++pc) {
    EXPECT_EQ(NearestXterm256(VgaColour(pc)), expected[pc]) << "PC colour " << pc;
  }
}

TEST(StyleFor, EachDepth) {
  struct Case {
    std::uint8_t attribute;
    ColourDepth depth;
    CellStyle expected;  // foreground, background, bold, blink, reverse, underline
  };
  using D = ColourDepth;
  const Case cases[] = {
      // PC 1 is blue and 4 red; the terminal has them the other way round.
      {0x4E, D::k16, {11, 1, false, false, false, false}},
      {0x1F, D::k16, {15, 4, false, false, false, false}},
      {0x30, D::k16, {0, 6, false, false, false, false}},
      {0x06, D::k16, {3, 0, false, false, false, false}},
      {0x8E, D::k16, {11, 0, false, true, false, false}},
      // 8 colours: bright foregrounds bold on their dark counterpart.
      {0x4E, D::k8, {3, 1, true, false, false, false}},
      {0x17, D::k8, {7, 4, false, false, false, false}},
      {0x08, D::k8, {0, 0, true, false, false, false}},
      {0xF1, D::k8, {4, 7, false, true, false, false}},
      {0x4E, D::k256, {227, 124, false, false, false, false}},
      {0x70, D::k256, {16, 248, false, false, false, false}},
      // Monochrome: a light background reverses, bright is bold, blue on
      // black underlines.
      {0x07, D::kMonochrome, {-1, -1, false, false, false, false}},
      {0x70, D::kMonochrome, {-1, -1, false, false, true, false}},
      {0x30, D::kMonochrome, {-1, -1, false, false, true, false}},
      {0x0F, D::kMonochrome, {-1, -1, true, false, false, false}},
      {0x01, D::kMonochrome, {-1, -1, false, false, false, true}},
      {0x09, D::kMonochrome, {-1, -1, true, false, false, true}},
      {0x71, D::kMonochrome, {-1, -1, false, false, true, false}},
      {0x1E, D::kMonochrome, {-1, -1, true, false, false, false}},
      {0x17, D::kMonochrome, {-1, -1, false, false, false, false}},
      {0x87, D::kMonochrome, {-1, -1, false, true, false, false}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StyleFor(c.attribute, c.depth), c.expected)
        << "attribute 0x" << std::hex << int{c.attribute} << " depth " << static_cast<int>(c.depth);
  }
}

}  // namespace
}  // namespace vantrel
