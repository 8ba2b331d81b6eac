#include "screen/direct_video.h"

#include <gtest/gtest.h>

#include "support/screen_text.h"

namespace vantrel {
namespace {

using test::Rig;

TEST(FastPrint, WrapsToNextRowAndLeavesCursorAndColours) {
  Rig rig;
  rig.m.console.SetColours(3, 5);
  rig.m.console.Locate(7, 9);
  FastPrint(rig.m, 24, 79, 0x4E, "abc");
  EXPECT_EQ(test::Text(rig.screen(), 24, 79, 80), "ab");
  EXPECT_EQ(test::Text(rig.screen(), 25, 1, 1), "c");
  EXPECT_EQ(rig.screen().Attr(25, 1), 0x4E);
  EXPECT_EQ(rig.m.console.CursorRow(), 7);
  EXPECT_EQ(rig.m.console.CursorColumn(), 9);
  EXPECT_EQ(rig.m.console.Foreground(), 3);
  EXPECT_EQ(rig.m.console.Background(), 5);
  // Console printing carries on where the console left off.
  rig.m.console.Print("Z");
  EXPECT_EQ(rig.screen().Char(7, 9), 'Z');
}

TEST(FastPrint, EmptyTextAndTextPastTheEndOfTheScreen) {
  Rig rig;
  test::PatternScreen(rig.screen());
  auto before = rig.screen().Memory().bytes;
  FastPrint(rig.m, 5, 5, 0x1F, "");
  EXPECT_EQ(rig.screen().Memory().bytes, before);
  FastPrint(rig.m, 25, 79, 0x1F, "xyz");  // the last cell ends the text
  EXPECT_EQ(test::Text(rig.screen(), 25, 79, 80), "xy");
}

TEST(FillArea, KeepsAttributesWith255AndSetsThemOtherwise) {
  Rig rig;
  test::PatternScreen(rig.screen());
  auto before = rig.screen().Memory().bytes;
  FillArea(rig.m, Rect{23, 2, 24, 78}, kKeepAttribute);
  for (int r = 1; r <= 25; ++r) {
    for (int c = 1; c <= 80; ++c) {
      const int off = TextScreen::Offset(r, c);
      const bool inside = r >= 23 && r <= 24 && c >= 2 && c <= 78;
      EXPECT_EQ(rig.screen().Char(r, c), inside ? ' ' : before[off]) << r << "," << c;
      EXPECT_EQ(rig.screen().Attr(r, c), before[off + 1]) << r << "," << c;
    }
  }
  FillArea(rig.m, Rect{3, 4, 5, 6}, 0x30);
  EXPECT_EQ(test::UniformAttr(rig.screen(), 3, 4, 5, 6), 0x30);
  EXPECT_EQ(test::Text(rig.screen(), 4, 4, 6), "   ");
}

}  // namespace
}  // namespace vantrel
