#pragma once
// What the terminal is sent for one screen byte when it has no UTF-8: the
// terminal's own line-drawing set where a glyph has a counterpart there,
// close ASCII otherwise. Never a control character.

#include <cstdint>

namespace vantrel {

struct NarrowGlyph {
  char acs = 0;      // the line-drawing character (as in acsc: 'q' horizontal line), or 0
  char ascii = ' ';  // the stand-in when there is none
};

NarrowGlyph NarrowGlyphFor(std::uint8_t byte);

}  // namespace vantrel
