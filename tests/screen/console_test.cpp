#include "screen/text_screen.h"

#include <gtest/gtest.h>

#include "support/screen_text.h"

namespace vantrel {
namespace {

TEST(Console, PrintsInCurrentColoursWrapsAndNeverScrolls) {
  test::Rig rig;
  Console& con = rig.m.console;
  test::FillScreen(rig.screen(), '.', 7);
  con.SetColours(14, 4);
  con.Locate(24, 78);
  con.Print("abcde");
  EXPECT_EQ(test::Text(rig.screen(), 24, 78, 80), "abc");
  EXPECT_EQ(test::Text(rig.screen(), 25, 1, 3), "de.");
  EXPECT_EQ(rig.screen().Attr(25, 2), 0x4E);
  EXPECT_EQ(con.CursorRow(), 25);
  EXPECT_EQ(con.CursorColumn(), 3);
  con.Locate(25, 1);
  con.Print(std::string(85, 'x'));  // the rest is dropped, row 1 untouched
  EXPECT_EQ(test::Text(rig.screen(), 1, 1, 3), "...");
  EXPECT_EQ(test::Text(rig.screen(), 24, 1, 2), "..");
  EXPECT_EQ(con.CursorRow(), 25);
  EXPECT_EQ(con.CursorColumn(), 80);
}

TEST(Console, ClearAndBlinkAttribute) {
  test::Rig rig;
  rig.m.console.SetColours(20, 3);
  EXPECT_EQ(rig.m.console.CurrentAttribute(), 180);
  rig.m.console.SetColours(7, 0);
  rig.m.console.Locate(9, 9);
  test::PatternScreen(rig.screen());
  rig.m.console.Clear();
  EXPECT_EQ(test::UniformAttr(rig.screen(), 1, 1, 25, 80), 7);
  EXPECT_EQ(test::Rows(rig.screen(), 1, 1), "\n");
  EXPECT_EQ(rig.m.console.CursorRow(), 1);
  EXPECT_EQ(rig.m.console.CursorColumn(), 1);
}

}  // namespace
}  // namespace vantrel
