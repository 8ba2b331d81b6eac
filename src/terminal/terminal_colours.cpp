/*
 * Turns a PC attribute byte into terminal colour numbers and video attributes. ClassifyColours
 * picks the depth that StyleFor takes; StyleFor splits the byte, then searches the xterm palette,
 * renumbers the colours through kPcToAnsi or, in monochrome, compares brightness. Nothing is kept
 * between calls: results come from the arguments and constant tables alone.
 */
#include "terminal/terminal_colours.h"

#include <array>

namespace vantrel {
namespace {

constexpr std::array<std::uint32_t, 16> kVga = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// PC colour order is blue-green-red; the terminal's is red-green-blue.
constexpr std::array<int, 8> kPcToAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

int Red(std::uint32_t rgb) { return static_cast<int>((rgb >> 16) & 0xFF); }
int Green(std::uint32_t rgb) { return static_cast<int>((rgb >> 8) & 0xFF); }
int Blue(std::uint32_t rgb) { return static_cast<int>(rgb & 0xFF); }

// Squared, since only the order of distances matters; the largest, 3 x 255 x 255 = 195075, fits an
// int.
int Distance(std::uint32_t a, std::uint32_t b) {
  const int dr = Red(a) - Red(b), dg = Green(a) - Green(b), db = Blue(a) - Blue(b);
  return dr * dr + dg * dg + db * db;
}

// Takes 16 to 255 only: a lower index would make cube negative. Index 196 gives cube 180, so
// levels 5, 0, 0 and 0xFF0000.
std::uint32_t Xterm256Colour(int index) {
  if (index >= 232) {
    const auto level = static_cast<std::uint32_t>(8 + 10 * (index - 232));
    return level << 16 | level << 8 | level;
  }
  static constexpr std::array<std::uint32_t, 6> kLevels = {0, 95, 135, 175, 215, 255};
  const int cube = index - 16;
  return kLevels[cube / 36] << 16 | kLevels[cube / 6 % 6] << 8 | kLevels[cube % 6];
}

// Perceived brightness, 0-255000.
int Luma(std::uint32_t rgb) { return 299 * Red(rgb) + 587 * Green(rgb) + 114 * Blue(rgb); }

}  // namespace

ColourDepth ClassifyColours(bool hasColours, int colours, int colourPairs) {
  if (!hasColours || colours < 8) return ColourDepth::kMonochrome;
  // 16 foregrounds x 8 backgrounds; pair 0 carries one of them.
  if (colourPairs >= 128 && colours >= 256) return ColourDepth::k256;
  // 256 colours with only 64 pairs fail both tests and get k8, whose 8 x 8 combinations fit.
  if (colourPairs >= 128 && colours >= 16) return ColourDepth::k16;
  return ColourDepth::k8;
}

std::uint32_t VgaColour(int pcColour) { return kVga[static_cast<std::size_t>(pcColour & 15)]; }

int NearestXterm256(std::uint32_t rgb) {
  int best = 16;
  for (int i = 17; i < 256; ++i) {
    // Strictly nearer, so the lowest index wins a tie. 0xAAAAAA ends at 248, the grey 168, ahead
    // of the cube's 175.
    if (Distance(Xterm256Colour(i), rgb) < Distance(Xterm256Colour(best), rgb)) best = i;
  }
  return best;
}

CellStyle StyleFor(std::uint8_t attribute, ColourDepth depth) {
  const int fg = attribute & 15;
  // Bit 7 is blink, which leaves three bits for the background.
  const int bg = (attribute >> 4) & 7;
  CellStyle s;
  s.blink = (attribute & 0x80) != 0;
  switch (depth) {
    case ColourDepth::k256:
      s.foreground = NearestXterm256(kVga[static_cast<std::size_t>(fg)]);
      s.background = NearestXterm256(kVga[static_cast<std::size_t>(bg)]);
      break;
    case ColourDepth::k16:
      // Bit 3 means bright in both orders, so only the low three bits are mapped: 12 becomes 1 + 8
      // = 9.
      s.foreground = kPcToAnsi[static_cast<std::size_t>(fg & 7)] + (fg & 8);
      s.background = kPcToAnsi[static_cast<std::size_t>(bg)];
      break;
    case ColourDepth::k8:
      s.foreground = kPcToAnsi[static_cast<std::size_t>(fg & 7)];
      s.background = kPcToAnsi[static_cast<std::size_t>(bg)];
      s.bold = fg >= 8;
      break;
    case ColourDepth::kMonochrome:
      // As a monochrome display shows a colour program: dark text on a lighter
      // background in reverse video, bright text bold, blue on black underlined.
      s.reverse = bg != 0 && Luma(kVga[static_cast<std::size_t>(bg)]) >
                                 Luma(kVga[static_cast<std::size_t>(fg)]);
      s.bold = fg >= 8;
      s.underline = (fg & 7) == 1 && bg == 0;
      break;
  }
  return s;
}

}  // namespace vantrel
