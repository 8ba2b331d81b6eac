/*
 * Lays out and paints a framed box of text rows with a scroll indicator, and turns scrolling keys
 * into calls that a derived class answers. The box knows nothing of the items or the position in
 * them: its owner works out the indicator's row and glyph with the two free functions and passes
 * them in. The one thing it remembers between calls is the indicator's row, so that the old glyph
 * can be blanked.
 */
#include "widgets/scroll_box.h"

#include <algorithm>
#include <cmath>

namespace vantrel {

std::uint8_t IndicatorGlyph(int index, int lastIndex, int count) {
  // The start is tested first, so a single entry, which is also the last, gets the bullet.
  if (index <= 1) return count <= 1 ? 8 : 25;
  if (index >= lastIndex) return 24;
  return 18;
}

int IndicatorRow(int position, int range, int rows) {
  if (position <= 1) return 1;
  const float ratio = static_cast<float>(range) / static_cast<float>(rows);
  // Catches an empty range, which would divide by zero below.
  if (!(ratio > 0)) return 1;
  // For 4 positions in 3 rows the float ratio is slightly above 4/3, so position 2 gives just
  // under 1.5 and the floor is 1, where exact arithmetic would give 2.
  const int row = static_cast<int>(std::floor(position / static_cast<double>(ratio) + 0.5));
  return std::clamp(row, 1, rows);
}

bool ScrollKeys::Move(Key key) {
  if (!key.Extended()) return false;
  switch (key.scan) {
    case scan::kDown:
      Down();
      return true;
    case scan::kUp:
      Up();
      return true;
    case scan::kHome:
      Home();
      return true;
    case scan::kEnd:
      End();
      return true;
    case scan::kPgUp:
      PageUp();
      return true;
    case scan::kPgDn:
      PageDown();
      return true;
    default:
      return false;
  }
}

// With origin column 10 and textWidth 20 the text takes columns 11 to 30, the divider 31, the
// indicator 32 and the right frame 33.
ScrollBox::ScrollBox(Machine& m, Position origin, int textWidth, int rows, BoxColours colours,
                     BoxStyle style)
    : m_(m),
      origin_(origin),
      right_(origin.column + textWidth + 3),
      rows_(rows),
      colours_(colours),
      style_(style) {}

void ScrollBox::DrawFrame(std::string_view title) {
  const Colours frame{colours_.frame, colours_.background};
  const int bottom = origin_.row + rows_ + 1;
  DrawBox(m_, Rect{origin_.row, origin_.column, bottom, right_}, style_, frame, title);
  if (style_.frame) {
    DrawDivider(m_, {origin_.row, right_ - 2}, {bottom, right_ - 2}, Direction::kDown,
                *style_.frame, frame);
  }
}

void ScrollBox::PrintRow(int row, std::string_view text) {
  PrintAt(m_, ScreenRow(row), TextColumn(), {colours_.text, colours_.background}, text);
}

void ScrollBox::Scroll(ScrollDirection direction, std::string_view edge) {
  // The region ends at the last text column, so the divider and the indicator stay put.
  ScrollRegion(m_, Rect{ScreenRow(1), TextColumn(), ScreenRow(rows_), right_ - 3}, 1, direction,
               edge);
}

void ScrollBox::ShowIndicator(int row, std::uint8_t glyph, int colour) {
  if (indicatorRow_ > 0) {
    PrintAt(m_, ScreenRow(indicatorRow_), right_ - 1, {colour, colours_.background}, " ");
  }
  indicatorRow_ = row;
  RepaintIndicator(glyph, colour);
}

// Needs an earlier ShowIndicator: while indicatorRow_ is 0 the glyph would land on the top frame
// row.
void ScrollBox::RepaintIndicator(std::uint8_t glyph, int colour) {
  const char text = static_cast<char>(glyph);
  PrintAt(m_, ScreenRow(indicatorRow_), right_ - 1, {colour, colours_.background},
          std::string_view(&text, 1));
}

}  // namespace vantrel
