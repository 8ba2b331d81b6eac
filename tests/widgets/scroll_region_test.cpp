/*
 * Works out each screen cell from a copy taken before ScrollRegion runs and compares character and
 * attribute, so a stray write outside the rectangle fails too. A second test passes a rectangle
 * and a text larger than the screen.
 */
#include "widgets/scroll_region.h"

#include <gtest/gtest.h>

#include "support/screen_text.h"

namespace vantrel {
namespace {

using test::Rig;

struct Cell {
  std::uint8_t ch;
  std::uint8_t attr;
  bool operator==(const Cell&) const = default;
};

Cell At(const TextScreen& s, int r, int c) { return {s.Char(r, c), s.Attr(r, c)}; }

// Rows 3-7, columns 5-20 of a patterned screen move; the corner cell (2, 4)
// gives the colour of the freed lines.
TEST(ScrollRegion, MovesTheRectangleByLinesAndFillsTheFreedEdge) {
  struct Case {
    int count, direction;  // 1 up, -1 down
    const char* text;
  };
  const Case cases[] = {{1, 1, "ab"}, {1, -1, "cd"}, {2, 1, ""}, {0, 1, "ef"}, {9, -1, ""}};
  for (const Case& c : cases) {
    Rig rig;
    test::PatternScreen(rig.screen());
    const TextScreen before = rig.screen();
    const Attribute corner = before.Attr(2, 4);
    ScrollRegion(rig.m, Rect{3, 5, 7, 20}, c.count,
                 c.direction == 1 ? ScrollDirection::kUp : ScrollDirection::kDown, c.text);
    // A count of 0 or less, or above the 5 rows, empties the whole rectangle: with 9 down, even
    // row 7 would come from row 2.
    const int n = (c.count <= 0 || c.count > 5) ? 5 : c.count;
    const std::string text = c.text;
    for (int r = 1; r <= kRows; ++r) {
      for (int col = 1; col <= kColumns; ++col) {
        Cell want = At(before, r, col);
        if (r >= 3 && r <= 7 && col >= 5 && col <= 20) {
          // With count 2 up, row 3 takes old row 5, while rows 6 and 7 would need 8 and 9 and so
          // turn blank.
          const int from = r + n * c.direction;
          want = (from >= 3 && from <= 7) ? At(before, from, col) : Cell{' ', corner};
          const int edge = c.direction == 1 ? 7 : 3;
          if (r == edge && col - 5 < static_cast<int>(text.size())) {
            want = {static_cast<std::uint8_t>(text[col - 5]), corner};
          }
        }
        ASSERT_EQ(At(rig.screen(), r, col), want)
            << "count " << c.count << " dir " << c.direction << " at " << r << "," << col;
      }
    }
  }
}

TEST(ScrollRegion, RectangleAtTheScreenEdgeStaysInBounds) {
  Rig rig;
  test::PatternScreen(rig.screen());
  ScrollRegion(rig.m, Rect{1, 1, 30, 90}, 1, ScrollDirection::kUp, "");
  ScrollRegion(rig.m, Rect{1, 1, 25, 80}, 1, ScrollDirection::kDown, std::string(300, 'x'));
  // Moving down frees row 1, so the text lands there and has to fill it to the last column.
  EXPECT_EQ(rig.screen().Char(1, 80), 'x');
}

}  // namespace
}  // namespace vantrel
