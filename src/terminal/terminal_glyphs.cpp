#include "terminal/terminal_glyphs.h"

#include "base/cp437.h"

namespace vantrel {
namespace {

// Double and mixed lines fall back to the single line of the same shape.
// clang-format off
char LineDrawing(std::uint8_t byte) {
  switch (byte) {
    case 0xB3: case 0xBA: return 'x';  // vertical
    case 0xC4: case 0xCD: return 'q';  // horizontal
    case 0xDA: case 0xC9: case 0xD5: case 0xD6: return 'l';  // upper left
    case 0xBF: case 0xBB: case 0xB7: case 0xB8: return 'k';  // upper right
    case 0xC0: case 0xC8: case 0xD3: case 0xD4: return 'm';  // lower left
    case 0xD9: case 0xBC: case 0xBD: case 0xBE: return 'j';  // lower right
    case 0xC3: case 0xCC: case 0xC6: case 0xC7: return 't';  // tee pointing right
    case 0xB4: case 0xB9: case 0xB5: case 0xB6: return 'u';  // tee pointing left
    case 0xC2: case 0xCB: case 0xD1: case 0xD2: return 'w';  // tee pointing down
    case 0xC1: case 0xCA: case 0xCF: case 0xD0: return 'v';  // tee pointing up
    case 0xC5: case 0xCE: case 0xD8: case 0xD7: return 'n';  // cross
    case 0xB0: return 'h';  // light shade: board of squares
    case 0xB1: case 0xB2: return 'a';  // medium and dark shade: checker board
    case 0xDB: return '0';  // full block
    case 0xF8: return 'f';  // degree
    case 0xF1: return 'g';  // plus/minus
    case 0xF3: return 'y';  // less or equal
    case 0xF2: return 'z';  // greater or equal
    case 0xE3: return '{';  // pi
    case 0xF9: case 0xFA: return '~';  // bullet
    case 0x04: return '`';  // diamond
    case 0x18: case 0x1E: return '-';  // up arrow
    case 0x19: case 0x1F: return '.';  // down arrow
    case 0x1A: case 0x10: return '+';  // right arrow
    case 0x1B: case 0x11: return ',';  // left arrow
    default: return 0;
  }
}
// clang-format on

}  // namespace

NarrowGlyph NarrowGlyphFor(std::uint8_t byte) { return {LineDrawing(byte), Cp437ToAscii(byte)}; }

}  // namespace vantrel
