#include "screen/windows.h"

#include <gtest/gtest.h>

#include "support/screen_text.h"

namespace vantrel {
namespace {

using test::Rig;

std::uint16_t Word(const WindowStack& s, int pos) {
  return static_cast<std::uint16_t>(s.area[pos] | (s.area[pos + 1] << 8));
}

TEST(OpenWindow, DrawsFrameShadowAndRecordAtColumnOneTakenAsTwo) {
  Rig rig;
  test::FillScreen(rig.screen(), 176, 0x17);
  OpenWindow(rig.m, 10, 1, 5, 20, 78, 2, 1, 0);
  std::string rows;
  for (int r = 9; r <= 16; ++r) rows += "\n" + test::Text(rig.screen(), r, 1, 23);
  EXPECT_EQ(rows, R"(
░░░░░░░░░░░░░░░░░░░░░░░
░╔══════════════════╗░░
 ║                  ║░░
 ║                  ║░░
 ║                  ║░░
 ╚══════════════════╝░░
                    ░░░
░░░░░░░░░░░░░░░░░░░░░░░)");
  EXPECT_EQ(test::UniformAttr(rig.screen(), 10, 2, 14, 21), 78);
  EXPECT_EQ(test::UniformAttr(rig.screen(), 11, 1, 15, 1), 7);
  EXPECT_EQ(test::UniformAttr(rig.screen(), 15, 1, 15, 20), 7);
  EXPECT_EQ(rig.screen().Attr(15, 21), 0x17);  // corner left alone
  EXPECT_EQ(rig.screen().Attr(10, 1), 0x17);
  // Record: next, offset of (10,1), 21 x 6 cells.
  const WindowStack& s = rig.m.windows;
  EXPECT_EQ(Word(s, 0), 6 + 2 * 21 * 6);
  EXPECT_EQ(Word(s, 2), 9 * 160);
  EXPECT_EQ(s.area[4], 21);
  EXPECT_EQ(s.area[5], 6);
  EXPECT_EQ(s.area[6], 176);
  EXPECT_EQ(s.area[7], 0x17);
  EXPECT_EQ(Word(s, 6 + 2 * 21 * 6), 0);
}

TEST(OpenWindow, NormalisesArguments) {
  struct Case {
    const char* name;
    int height, width, style, shadow;
    const char* rows;  // rows 4..8, columns 1..12
  };
  const Case cases[] = {
      {"height 2 and width 1 become 3", 2, 1, 2, 0, R"(
...........
.╔═╗.......
.║ ║.......
.╚═╝.......
...........)"},
      {"style 9 draws style 1, shadow 3 none", 3, 5, 9, 3, R"(
...........
.┌───┐.....
.│   │.....
.└───┘.....
...........)"},
      {"style 0 no frame, right shadow", 3, 5, 0, 2, R"(
...........
.     .....
.      ....
.      ....
..     ....)"},
      {"style 5 tees on top", 3, 4, 5, 0, R"(
...........
.╤══╤......
.│  │......
.╘══╛......
...........)"},
      {"style 8", 3, 4, 8, 0, R"(
...........
.╥──╥......
.║  ║......
.╙──╜......
...........)"},
  };
  for (const Case& c : cases) {
    Rig rig;
    test::FillScreen(rig.screen(), '.', 7);
    OpenWindow(rig.m, 5, 2, c.height, c.width, 0x1E, c.style, c.shadow, 1);
    std::string rows;
    for (int r = 4; r <= 8; ++r) rows += "\n" + test::Text(rig.screen(), r, 1, 11);
    EXPECT_EQ(rows, c.rows) << c.name;
  }
}

TEST(OpenWindow, RefusedWindowChangesNothingAndCloseTakesThePreviousOne) {
  struct Case {
    const char* name;
    int row, column, height, width;
  };
  const Case cases[] = {
      {"bottom row 24", 20, 10, 5, 10},
      {"right column 79", 5, 70, 5, 10},
  };
  for (const Case& c : cases) {
    Rig rig;
    test::PatternScreen(rig.screen());
    const auto original = rig.screen().Memory().bytes;
    OpenWindow(rig.m, 3, 3, 5, 10, 0x4E, 2, 1, 0);
    const auto withFirst = rig.screen().Memory().bytes;
    const auto stack = rig.m.windows.area;
    OpenWindow(rig.m, c.row, c.column, c.height, c.width, 0x1E, 1, 2, 1);
    EXPECT_EQ(rig.screen().Memory().bytes, withFirst) << c.name;
    EXPECT_EQ(rig.m.windows.area, stack) << c.name;
    CloseWindow(rig.m);
    EXPECT_EQ(rig.screen().Memory().bytes, original) << c.name;
  }
}

TEST(OpenWindow, WindowAtBottomRow23AndShadowInColumn79AreAccepted) {
  Rig rig;
  test::FillScreen(rig.screen(), '.', 7);
  OpenWindow(rig.m, 19, 69, 5, 10, 0x1E, 1, 2, 0);  // rows 19-23, columns 69-78
  EXPECT_EQ(test::Text(rig.screen(), 23, 69, 80), "└────────┘ .");
  EXPECT_EQ(test::Text(rig.screen(), 24, 69, 80), ".          .");
  EXPECT_EQ(test::Text(rig.screen(), 25, 1, 80), std::string(80, '.'));
}

TEST(Windows, NestedWindowsRestoreEveryCellIncludingShadowCorners) {
  Rig rig;
  test::PatternScreen(rig.screen());
  const auto original = rig.screen().Memory().bytes;
  OpenWindow(rig.m, 4, 10, 10, 30, 0x4E, 2, 1, 1);
  const auto afterFirst = rig.screen().Memory().bytes;
  OpenWindow(rig.m, 8, 25, 12, 40, 0x1E, 3, 2, 1);
  CloseWindow(rig.m);
  EXPECT_EQ(rig.screen().Memory().bytes, afterFirst);
  CloseWindow(rig.m);
  EXPECT_EQ(rig.screen().Memory().bytes, original);
  EXPECT_EQ(Word(rig.m.windows, 0), 0);
  // Nothing open: closing changes nothing.
  CloseWindow(rig.m);
  EXPECT_EQ(rig.screen().Memory().bytes, original);
}

TEST(Windows, CapacityOfTheSaveArea) {
  struct Case {
    int side;
    bool accepted;
  };
  // Two full-size windows take 2 x 3,750 bytes; 18 x 18 with a shadow needs a
  // 728-byte record and no longer fits, 17 x 17 needs 654 and does.
  for (Case c : {Case{18, false}, Case{17, true}}) {
    // 23 x 77 with a shadow saves 24 x 78 cells: 6 + 2 x 24 x 78 bytes.
    Rig full;
    OpenWindow(full.m, 1, 2, 23, 77, 0x1E, 2, 1, 0);
    OpenWindow(full.m, 1, 2, 23, 77, 0x1E, 2, 1, 0);
    EXPECT_EQ(Word(full.m.windows, 0), 3750);
    EXPECT_EQ(Word(full.m.windows, 3750), 7500);
    test::PatternScreen(full.screen());
    const auto before = full.screen().Memory().bytes;
    OpenWindow(full.m, 2, 30, c.side, c.side, 0x4E, 2, 1, 0);
    EXPECT_EQ(full.screen().Memory().bytes != before, c.accepted) << c.side;
    EXPECT_EQ(Word(full.m.windows, 7500) != 0, c.accepted) << c.side;
  }
}

// Rectangles blanked by the explode animation, seen as the frames the host
// presents at each pause.
TEST(OpenWindow, ExplodeGrowsFromTheCentreWithOnePausePerStep) {
  Rig rig;
  rig.host.RecordFrames(true);
  test::FillScreen(rig.screen(), '.', 7);
  OpenWindow(rig.m, 3, 38, 18, 37, 30, 2, 1, 1);
  const auto& frames = rig.host.Frames();
  ASSERT_EQ(frames.size(), 7u);  // 8 rectangles, 7 pauses
  for (double pause : rig.host.Idles()) EXPECT_DOUBLE_EQ(pause, kExplodePause);
  // First rectangle: rows T+8..B-8, columns L+16..R-16 (rows 11-12, 54-58).
  TextScreen first;
  first.Memory() = frames[0].display;
  EXPECT_EQ(test::Text(first, 11, 53, 59), ".     .");
  EXPECT_EQ(test::Text(first, 12, 53, 59), ".     .");
  EXPECT_EQ(test::Text(first, 10, 53, 59), ".......");
  EXPECT_EQ(test::Text(first, 13, 53, 59), ".......");
  // Last presented: rows 5..18 (grown 6), columns 39..73 (grown 5 times by 3).
  TextScreen last;
  last.Memory() = frames[6].display;
  EXPECT_EQ(test::Text(last, 4, 38, 74), std::string(37, '.'));
  EXPECT_EQ(test::Text(last, 5, 38, 74), "." + std::string(35, ' ') + ".");
  EXPECT_EQ(test::Text(last, 18, 38, 74), "." + std::string(35, ' ') + ".");
  EXPECT_EQ(test::Text(last, 19, 38, 74), std::string(37, '.'));
}

TEST(OpenWindow, SmallWindowsOpenWithoutPause) {
  struct Case {
    int height, width, explode;
  };
  for (Case c : {Case{4, 6, 1}, Case{3, 20, 1}, Case{10, 5, 1}, Case{10, 20, 2}}) {
    Rig rig;
    OpenWindow(rig.m, 5, 5, c.height, c.width, 0x4E, 2, 0, c.explode);
    EXPECT_EQ(rig.host.Idles().size(), 0u) << c.height << "x" << c.width;
    EXPECT_EQ(rig.screen().Char(5, 5), 201);
  }
}

}  // namespace
}  // namespace vantrel
