#include "screen/windows.h"

#include <gtest/gtest.h>

#include "support/screen_text.h"

namespace vantrel {
namespace {

using test::Rig;

// A style of the given frame lines and shadow; the others as given.
WindowStyle Style(Attribute attribute, std::optional<FrameLines> frame, Shadow shadow,
                  Opening opening, bool topTees = false) {
  return WindowStyle{attribute, frame, topTees, shadow, opening};
}

TEST(OpenWindow, DrawsFrameShadowAndRecordAtColumnOneTakenAsTwo) {
  Rig rig;
  test::FillScreen(rig.screen(), 176, 0x17);
  const WindowScope window =
      OpenWindow(rig.m, Rect::Sized(10, 1, 5, 20),
                 Style(78, FrameLines::kDouble, Shadow::kLeft, Opening::kAtOnce));
  EXPECT_TRUE(window.Opened());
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
  // The record: the 21 x 6 cells from (10,1), the one window open.
  const WindowStack& s = rig.m.windows;
  ASSERT_EQ(s.Depth(), 1u);
  EXPECT_EQ(s.Used(), 6 + 2 * 21 * 6);
  EXPECT_EQ(s.Top().area, (Rect{10, 1, 15, 21}));
  EXPECT_EQ(s.Top().cells[0], 176);
  EXPECT_EQ(s.Top().cells[1], 0x17);
}

TEST(OpenWindow, NormalisesArguments) {
  struct Case {
    const char* name;
    int height, width;
    std::optional<FrameLines> frame;
    bool topTees;
    Shadow shadow;
    const char* rows;  // rows 4..8, columns 1..12
  };
  const Case cases[] = {
      {"height 2 and width 1 become 3", 2, 1, FrameLines::kDouble, false, Shadow::kNone, R"(
...........
.╔═╗.......
.║ ║.......
.╚═╝.......
...........)"},
      {"single lines, no shadow", 3, 5, FrameLines::kSingle, false, Shadow::kNone, R"(
...........
.┌───┐.....
.│   │.....
.└───┘.....
...........)"},
      {"no frame, right shadow", 3, 5, std::nullopt, false, Shadow::kRight, R"(
...........
.     .....
.      ....
.      ....
..     ....)"},
      {"double across, tees on top", 3, 4, FrameLines::kDoubleAcross, true, Shadow::kNone, R"(
...........
.╤══╤......
.│  │......
.╘══╛......
...........)"},
      {"double down, tees on top", 3, 4, FrameLines::kDoubleDown, true, Shadow::kNone, R"(
...........
.╥──╥......
.║  ║......
.╙──╜......
...........)"},
  };
  for (const Case& c : cases) {
    Rig rig;
    test::FillScreen(rig.screen(), '.', 7);
    const WindowScope window =
        OpenWindow(rig.m, Rect::Sized(5, 2, c.height, c.width),
                   Style(0x1E, c.frame, c.shadow, Opening::kExplode, c.topTees));
    std::string rows;
    for (int r = 4; r <= 8; ++r) rows += "\n" + test::Text(rig.screen(), r, 1, 11);
    EXPECT_EQ(rows, c.rows) << c.name;
  }
}

// A refused window says so, changes nothing, and closing its scope leaves the
// window beneath open; the raw CloseWindow would take that one.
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
    WindowScope first =
        OpenWindow(rig.m, Rect::Sized(3, 3, 5, 10),
                   Style(0x4E, FrameLines::kDouble, Shadow::kLeft, Opening::kAtOnce));
    const auto withFirst = rig.screen().Memory().bytes;
    const int stackUsed = rig.m.windows.Used();
    {
      const WindowScope refused =
          OpenWindow(rig.m, Rect::Sized(c.row, c.column, c.height, c.width),
                     Style(0x1E, FrameLines::kSingle, Shadow::kRight, Opening::kExplode));
      EXPECT_FALSE(refused.Opened()) << c.name;
      EXPECT_EQ(rig.screen().Memory().bytes, withFirst) << c.name;
      EXPECT_EQ(rig.m.windows.Used(), stackUsed) << c.name;
      EXPECT_EQ(rig.m.windows.Depth(), 1u) << c.name;
    }
    EXPECT_EQ(rig.screen().Memory().bytes, withFirst) << c.name;
    CloseWindow(rig.m);
    EXPECT_EQ(rig.screen().Memory().bytes, original) << c.name;
    first.Close();  // already given back: nothing left to do
    EXPECT_EQ(rig.screen().Memory().bytes, original) << c.name;
  }
}

TEST(OpenWindow, WindowAtBottomRow23AndShadowInColumn79AreAccepted) {
  Rig rig;
  test::FillScreen(rig.screen(), '.', 7);
  const WindowScope window =  // rows 19-23, columns 69-78
      OpenWindow(rig.m, Rect::Sized(19, 69, 5, 10),
                 Style(0x1E, FrameLines::kSingle, Shadow::kRight, Opening::kAtOnce));
  EXPECT_EQ(test::Text(rig.screen(), 23, 69, 80), "└────────┘ .");
  EXPECT_EQ(test::Text(rig.screen(), 24, 69, 80), ".          .");
  EXPECT_EQ(test::Text(rig.screen(), 25, 1, 80), std::string(80, '.'));
}

TEST(Windows, NestedWindowsRestoreEveryCellIncludingShadowCorners) {
  Rig rig;
  test::PatternScreen(rig.screen());
  const auto original = rig.screen().Memory().bytes;
  {
    const WindowScope first =
        OpenWindow(rig.m, Rect::Sized(4, 10, 10, 30),
                   Style(0x4E, FrameLines::kDouble, Shadow::kLeft, Opening::kExplode));
    const auto afterFirst = rig.screen().Memory().bytes;
    {
      const WindowScope second =
          OpenWindow(rig.m, Rect::Sized(8, 25, 12, 40),
                     Style(0x1E, FrameLines::kDoubleAcross, Shadow::kRight, Opening::kExplode));
    }
    EXPECT_EQ(rig.screen().Memory().bytes, afterFirst);
  }
  EXPECT_EQ(rig.screen().Memory().bytes, original);
  EXPECT_EQ(rig.m.windows.Depth(), 0u);
  // Nothing open: closing changes nothing.
  CloseWindow(rig.m);
  EXPECT_EQ(rig.screen().Memory().bytes, original);
}

TEST(Windows, CapacityOfTheSaveArea) {
  struct Case {
    int height, width;
    bool accepted;
  };
  // Two full-size windows take 2 x 3,750 bytes; 18 x 18 with a shadow needs a
  // 728-byte record and no longer fits, 17 x 17 needs 654 and does. 6 x 48
  // (692 bytes) would end the records exactly at 8,192, leaving no room for
  // the end mark; 8 x 37 (690 bytes) leaves just that room.
  const Case cases[] = {{18, 18, false}, {17, 17, true}, {6, 48, false}, {8, 37, true}};
  for (Case c : cases) {
    // 23 x 77 with a shadow saves 24 x 78 cells: 6 + 2 x 24 x 78 bytes.
    Rig full;
    const WindowStyle style = Style(0x1E, FrameLines::kDouble, Shadow::kLeft, Opening::kAtOnce);
    const WindowScope first = OpenWindow(full.m, Rect::Sized(1, 2, 23, 77), style);
    const WindowScope second = OpenWindow(full.m, Rect::Sized(1, 2, 23, 77), style);
    EXPECT_EQ(full.m.windows.Used(), 2 * 3750);
    test::PatternScreen(full.screen());
    const auto before = full.screen().Memory().bytes;
    const WindowScope third = OpenWindow(full.m, Rect::Sized(2, 30, c.height, c.width), style);
    EXPECT_EQ(third.Opened(), c.accepted) << c.height << "x" << c.width;
    EXPECT_EQ(full.screen().Memory().bytes != before, c.accepted) << c.height << "x" << c.width;
    EXPECT_EQ(full.m.windows.Depth() == 3, c.accepted) << c.height << "x" << c.width;
  }
}

TEST(WindowScope, ClosesWhenItGoesButNotWhenAnExceptionEndsTheRun) {
  Rig rig;
  test::PatternScreen(rig.screen());
  const auto original = rig.screen().Memory().bytes;
  WindowScope moved;
  {
    WindowScope window = OpenWindow(rig.m, Rect::Sized(4, 10, 6, 20), {.attribute = 0x4E});
    moved = std::move(window);  // the window now belongs to `moved`
  }
  EXPECT_NE(rig.screen().Memory().bytes, original);
  moved.Close();
  EXPECT_EQ(rig.screen().Memory().bytes, original);

  TextScreen during;
  try {
    const WindowScope window = OpenWindow(rig.m, Rect::Sized(4, 10, 6, 20), {.attribute = 0x4E});
    during = rig.screen();
    throw ScriptExhausted();
  } catch (const ScriptExhausted&) {
  }
  EXPECT_EQ(rig.screen().Memory().bytes, during.Memory().bytes);
}

// Rectangles blanked by the explode animation, seen as the frames the host
// presents at each pause.
TEST(OpenWindow, ExplodeGrowsFromTheCentreWithOnePausePerStep) {
  Rig rig;
  rig.host.RecordFrames(true);
  test::FillScreen(rig.screen(), '.', 7);
  const WindowScope window = OpenWindow(rig.m, Rect::Sized(3, 38, 18, 37), {.attribute = 30});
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
    int height, width;
    Opening opening;
  };
  for (Case c : {Case{4, 6, Opening::kExplode}, Case{3, 20, Opening::kExplode},
                 Case{10, 5, Opening::kExplode}, Case{10, 20, Opening::kAtOnce}}) {
    Rig rig;
    const WindowScope window =
        OpenWindow(rig.m, Rect::Sized(5, 5, c.height, c.width),
                   Style(0x4E, FrameLines::kDouble, Shadow::kNone, c.opening));
    EXPECT_EQ(rig.host.Idles().size(), 0u) << c.height << "x" << c.width;
    EXPECT_EQ(rig.screen().Char(5, 5), 201);
  }
}

}  // namespace
}  // namespace vantrel
