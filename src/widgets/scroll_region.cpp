/*
 * Scrolls a rectangle of the text screen in place. The area is clipped to the screen, the
 * surviving rows are copied with their attributes, and the freed rows are blanked before the new
 * text goes over them.
 */
#include "widgets/scroll_region.h"

#include <algorithm>

#include "screen/direct_video.h"

namespace vantrel {

void ScrollRegion(Machine& m, Rect area, int count, ScrollDirection direction,
                  std::string_view text) {
  // The freed lines take the colour of the cell just outside the rectangle's
  // top-left corner (a box's frame corner in every use).
  const Attribute attr =
      m.screen.Attr(std::clamp(area.top - 1, 1, kRows), std::clamp(area.left - 1, 1, kColumns));
  const int top = std::max(area.top, 1);
  const int left = std::max(area.left, 1);
  const int bottom = std::min(area.bottom, kRows);
  const int right = std::min(area.right, kColumns);
  if (top > bottom || left > right) return;
  const int height = bottom - top + 1;
  if (count <= 0 || count > height) count = height;

  TextScreen& s = m.screen;
  auto copyRow = [&](int to, int from) {
    for (int c = left; c <= right; ++c) s.Set(to, c, s.Char(from, c), s.Attr(from, c));
  };
  auto blankRow = [&](int r) {
    for (int c = left; c <= right; ++c) s.Set(r, c, ' ', attr);
  };
  if (direction == ScrollDirection::kUp) {
    // Copying starts at the edge the rows move towards, so each row is read before it is
    // overwritten. With top 5, bottom 8 and count 1, rows 6 to 8 land on 5 to 7 and row 8 is
    // blanked.
    for (int r = top; r + count <= bottom; ++r) copyRow(r, r + count);
    for (int r = bottom - count + 1; r <= bottom; ++r) blankRow(r);
    FastPrint(m, bottom, left, attr, text);
  } else {
    for (int r = bottom; r - count >= top; --r) copyRow(r, r - count);
    for (int r = top; r < top + count; ++r) blankRow(r);
    FastPrint(m, top, left, attr, text);
  }
}

}  // namespace vantrel
