#pragma once
// The code page 437 characters of frames and dividers, for each kind of
// frame lines: one table for the boxes, the windows and the dividers.

#include <cstdint>

#include "screen/screen_values.h"

namespace vantrel {

// The light shade of the shaded background and of the loading bar's track.
inline constexpr char kLightShade = '\xB0';

struct FrameGlyphs {
  std::uint8_t topLeft, topRight, bottomLeft, bottomRight;
  std::uint8_t down;    // the sides
  std::uint8_t across;  // the top and bottom lines
  // A divider across the frame: the tees that join it to the left and right
  // sides.
  std::uint8_t leftTee, rightTee;
  // A divider down the frame: the tees that join it to the top and bottom
  // lines.
  std::uint8_t topTee, bottomTee;
};

constexpr FrameGlyphs GlyphsOf(FrameLines lines) {
  switch (lines) {
    case FrameLines::kDouble:
      return {0xC9, 0xBB, 0xC8, 0xBC, 0xBA, 0xCD, 0xCC, 0xB9, 0xCB, 0xCA};  // ╔╗╚╝║═╠╣╦╩
    case FrameLines::kDoubleAcross:
      return {0xD5, 0xB8, 0xD4, 0xBE, 0xB3, 0xCD, 0xC6, 0xB5, 0xD1, 0xCF};  // ╒╕╘╛│═╞╡╤╧
    case FrameLines::kDoubleDown:
      return {0xD6, 0xB7, 0xD3, 0xBD, 0xBA, 0xC4, 0xC7, 0xB6, 0xD2, 0xD0};  // ╓╖╙╜║─╟╢╥╨
    case FrameLines::kSingle:
      break;
  }
  return {0xDA, 0xBF, 0xC0, 0xD9, 0xB3, 0xC4, 0xC3, 0xB4, 0xC2, 0xC1};  // ┌┐└┘│─├┤┬┴
}

}  // namespace vantrel
