#pragma once
// How a PC text attribute is shown on terminals of different colour depths.

#include <cstdint>

namespace vantrel {

enum class ColourDepth { kMonochrome, k8, k16, k256 };

// The depth a terminal supports, judged by its colours and colour pairs: a
// depth is only used when every foreground/background combination of it gets
// a pair of its own.
ColourDepth ClassifyColours(bool hasColours, int colours, int colourPairs);

// What one cell attribute becomes: terminal colour numbers (-1 in monochrome)
// and the video attributes to add.
struct CellStyle {
  int foreground = -1;
  int background = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool underline = false;
  friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

CellStyle StyleFor(std::uint8_t attribute, ColourDepth depth);

// The VGA text palette as 0xRRGGBB, PC colour order (0 black, 1 blue, ...).
std::uint32_t VgaColour(int pcColour);
// The xterm-256 colour (16-255, the fixed part of the palette) nearest to `rgb`.
int NearestXterm256(std::uint32_t rgb);

}  // namespace vantrel
