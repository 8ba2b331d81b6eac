#include "screen/boxes.h"

#include <gtest/gtest.h>

#include "support/screen_text.h"

namespace vantrel {
namespace {

using test::Rig;

TEST(PrintAt, PlacesAndCentres) {
  struct Case {
    int column;
    const char* text;
    int start;
  };
  const Case cases[] = {
      {0, "0123456789", 35},
      {0, "012345678", 36},
      {-20, "012345678", 16},
      {12, "012345678", 12},
  };
  for (const Case& c : cases) {
    Rig rig;
    PrintAt(rig.m, 5, c.column, {kLightGrey, kBlue}, c.text);
    const int len = static_cast<int>(std::string_view(c.text).size());
    EXPECT_EQ(test::Text(rig.screen(), 5, c.start, c.start + len - 1), c.text) << c.column;
    EXPECT_EQ(rig.screen().Char(5, c.start - 1), 0) << c.column;
    EXPECT_EQ(test::UniformAttr(rig.screen(), 5, c.start, 5, c.start + len - 1), 0x17);
    EXPECT_EQ(rig.m.console.CursorRow(), 5);
    EXPECT_EQ(rig.m.console.CursorColumn(), c.start + len);
    EXPECT_EQ(rig.m.console.Foreground(), 7);
    EXPECT_EQ(rig.m.console.Background(), 1);
  }
}

TEST(PrintAt, BlinkingForegroundAndFullLastRowWithoutScrolling) {
  Rig rig;
  PrintAt(rig.m, 23, 25, {kBlinking + kRed, kCyan}, "Searching");
  EXPECT_EQ(rig.screen().Attr(23, 25), 180);
  test::FillScreen(rig.screen(), 'x', 7);
  PrintAt(rig.m, 25, 1, {kLightGrey, kBlue}, std::string(80, '\xB0'));
  EXPECT_EQ(test::Text(rig.screen(), 24, 1, 3), "xxx");
  EXPECT_EQ(test::Text(rig.screen(), 25, 78, 80), "░░░");
}

TEST(DrawBox, TitleScreenBoxWithShadow) {
  Rig rig;
  test::FillScreen(rig.screen(), '.', 0x17);
  rig.m.console.Locate(3, 3);
  DrawBox(rig.m, Rect{2, 22, 12, 58}, {.shadow = true}, {kBlack, kLightGrey});
  std::string rows;
  for (int r = 1; r <= 14; ++r) rows += "\n" + test::Text(rig.screen(), r, 20, 60);
  EXPECT_EQ(rows, R"(
.........................................
..╔═══════════════════════════════════╗..
. ║                                   ║..
. ║                                   ║..
. ║                                   ║..
. ║                                   ║..
. ║                                   ║..
. ║                                   ║..
. ║                                   ║..
. ║                                   ║..
. ║                                   ║..
. ╚═══════════════════════════════════╝..
.                                    ....
.........................................)");
  EXPECT_EQ(test::UniformAttr(rig.screen(), 2, 22, 12, 58), 0x70);
  EXPECT_EQ(test::UniformAttr(rig.screen(), 3, 21, 12, 21), 0x00);
  EXPECT_EQ(test::UniformAttr(rig.screen(), 13, 21, 13, 56), 0x00);
  EXPECT_EQ(rig.screen().Attr(13, 57), 0x17);
  EXPECT_EQ(rig.screen().Attr(2, 21), 0x17);
  EXPECT_EQ(rig.m.console.CursorRow(), 3);
  EXPECT_EQ(rig.m.console.CursorColumn(), 3);
}

TEST(DrawBox, StylesFramesAndTitles) {
  struct Case {
    BoxStyle style;
    const char* title;
    const char* rows;  // rows 2..5, columns 3..11
  };
  const Case cases[] = {
      {{FrameLines::kDouble, false}, "", "\n╔═════╗..\n║     ║..\n╚═════╝..\n........."},
      {{FrameLines::kDoubleAcross, false}, "[T]", "\n╒══[T]╕..\n│     │..\n╘═════╛..\n........."},
      {{FrameLines::kDoubleDown, false}, "", "\n╓─────╖..\n║     ║..\n╙─────╜..\n........."},
      {{FrameLines::kSingle, false}, "", "\n┌─────┐..\n│     │..\n└─────┘..\n........."},
      {{FrameLines::kSingle, true}, "", "\n┌─────┐..\n│     │..\n└─────┘..\n     ...."},
      {{std::nullopt, false}, "[T]", "\n       ..\n       ..\n       ..\n........."},
      {{FrameLines::kDouble, false}, "[Long]", "\n╔══[Long]\n║     ║..\n╚═════╝..\n........."},
  };
  for (const Case& c : cases) {
    Rig rig;
    test::FillScreen(rig.screen(), '.', 7);
    DrawBox(rig.m, Rect{2, 3, 4, 9}, c.style, {kYellow, kRed}, c.title);
    std::string got;
    for (int r = 2; r <= 5; ++r) got += "\n" + test::Text(rig.screen(), r, 3, 11);
    EXPECT_EQ(got, c.rows) << c.title;
  }
}

TEST(DrawDivider, EveryStyle) {
  struct Case {
    Direction direction;
    FrameLines lines;
    const char* cells;  // first end, one line cell, second end
  };
  const Case cases[] = {
      {Direction::kAcross, FrameLines::kDouble, "╠═╣"},
      {Direction::kAcross, FrameLines::kDoubleAcross, "╞═╡"},
      {Direction::kAcross, FrameLines::kDoubleDown, "╟─╢"},
      {Direction::kAcross, FrameLines::kSingle, "├─┤"},
      {Direction::kDown, FrameLines::kDouble, "╦║╩"},
      {Direction::kDown, FrameLines::kDoubleDown, "╥║╨"},
      {Direction::kDown, FrameLines::kDoubleAcross, "╤│╧"},
      {Direction::kDown, FrameLines::kSingle, "┬│┴"},
  };
  for (const Case& c : cases) {
    Rig rig;
    if (c.direction == Direction::kAcross) {
      DrawDivider(rig.m, {4, 22}, {4, 58}, c.direction, c.lines, {kBlack, kLightGrey});
      EXPECT_EQ(test::Text(rig.screen(), 4, 22, 23) + test::Text(rig.screen(), 4, 58, 58),
                std::string(c.cells).substr(0, 3 * 2) + std::string(c.cells).substr(6))
          << c.cells;
      for (int col = 23; col <= 57; ++col)
        EXPECT_EQ(test::Text(rig.screen(), 4, col, col), std::string(c.cells).substr(3, 3));
      EXPECT_EQ(rig.screen().Char(4, 59), 0);
      EXPECT_EQ(test::UniformAttr(rig.screen(), 4, 22, 4, 58), 0x70);
    } else {
      DrawDivider(rig.m, {6, 46}, {19, 46}, c.direction, c.lines, {kYellow, kRed});
      std::string col;
      col += test::Text(rig.screen(), 6, 46, 46);
      col += test::Text(rig.screen(), 12, 46, 46);
      col += test::Text(rig.screen(), 19, 46, 46);
      EXPECT_EQ(col, c.cells) << c.cells;
      EXPECT_EQ(test::UniformAttr(rig.screen(), 6, 46, 19, 46), 0x4E);
      EXPECT_EQ(rig.screen().Char(20, 46), 0);
    }
  }
}

}  // namespace
}  // namespace vantrel
