#include "screen/boxes.h"

#include <algorithm>
#include <string>

#include "screen/direct_video.h"
#include "screen/frame_glyphs.h"

namespace vantrel {
namespace {

std::string Char(std::uint8_t glyph) { return std::string(1, static_cast<char>(glyph)); }

// Boxes form their attribute from the background's low three bits.
Attribute BoxAttribute(Colours colours) {
  return static_cast<Attribute>((colours.background & 7) * 16 + colours.foreground);
}

}  // namespace

void PrintAt(Machine& m, int row, int column, Colours colours, std::string_view text) {
  m.console.SetColours(colours.foreground, colours.background);
  const int half = static_cast<int>(text.size()) / 2;
  int start = column;
  if (column == 0) start = 40 - half;
  if (column < 0) start = -column - half;
  m.console.Locate(row, start);
  m.console.Print(text);
}

void DrawBox(Machine& m, Rect box, BoxStyle style, Colours colours, std::string_view title) {
  const Attribute attr = BoxAttribute(colours);
  const int width = box.Width();
  if (width < 1 || box.bottom < box.top) return;
  if (style.shadow) {
    for (int r = box.top + 1; r <= box.bottom; ++r) FastPrint(m, r, box.left - 1, 0, " ");
    FastPrint(m, box.bottom + 1, box.left - 1, 0, std::string(box.right - box.left, ' '));
  }
  if (!style.frame) {
    const std::string blanks(width, ' ');
    for (int r = box.top; r <= box.bottom; ++r) FastPrint(m, r, box.left, attr, blanks);
    return;
  }
  const FrameGlyphs g = GlyphsOf(*style.frame);
  const auto inner = static_cast<std::size_t>(std::max(width - 2, 0));
  const std::string lines(inner, static_cast<char>(g.across));
  const std::string topLine = Char(g.topLeft) + lines + Char(g.topRight);
  const std::string bottomLine = Char(g.bottomLeft) + lines + Char(g.bottomRight);
  const std::string middle = Char(g.down) + std::string(inner, ' ') + Char(g.down);
  FastPrint(m, box.top, box.left, attr, topLine);
  for (int r = box.top + 1; r < box.bottom; ++r) FastPrint(m, r, box.left, attr, middle);
  FastPrint(m, box.bottom, box.left, attr, bottomLine);
  if (!title.empty()) FastPrint(m, box.top, box.left + 3, attr, title);
}

void DrawDivider(Machine& m, Position from, Position to, Direction direction, FrameLines boxLines,
                 Colours colours) {
  const Attribute attr = BoxAttribute(colours);
  const FrameGlyphs g = GlyphsOf(boxLines);
  if (direction == Direction::kAcross) {
    if (to.column > from.column) {
      FastPrint(m, from.row, from.column, attr,
                std::string(static_cast<std::size_t>(to.column - from.column),
                            static_cast<char>(g.across)));
    }
    FastPrint(m, from.row, from.column, attr, Char(g.leftTee));
    FastPrint(m, to.row, to.column, attr, Char(g.rightTee));
  } else {
    for (int r = from.row + 1; r < to.row; ++r) FastPrint(m, r, from.column, attr, Char(g.down));
    FastPrint(m, from.row, from.column, attr, Char(g.topTee));
    FastPrint(m, to.row, to.column, attr, Char(g.bottomTee));
  }
}

}  // namespace vantrel
