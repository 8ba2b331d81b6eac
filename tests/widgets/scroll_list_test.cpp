#include "widgets/scroll_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "support/screen_text.h"

namespace vantrel {
namespace {

using test::Rig;

// The rookie selection box: top 6, left 20, items 24 wide, so the item lines
// are columns 21-46, the divider column 47, the indicator column 48 and the
// right frame column 49.
constexpr int kTop = 6, kLeft = 20, kWidth = 24;
constexpr int kIndicatorColumn = 48;

std::vector<std::string> Items(int n) {
  std::vector<std::string> items;
  char buf[16];
  for (int i = 1; i <= n; ++i) {
    std::snprintf(buf, sizeof buf, "Item %02d", i);
    items.emplace_back(buf);
  }
  return items;
}

ScrollListOptions SelectionBox(std::string_view title) {
  return ScrollListOptions{.origin = {kTop, kLeft},
                           .colours = {.text = kWhite, .frame = kYellow, .background = kRed},
                           .box = {.frame = FrameLines::kDouble},
                           .itemWidth = kWidth,
                           .title = title};
}

// The number of the item chosen (as its text shows it, from 1); 0 after Esc.
int RunList(Rig& rig, const std::vector<std::string>& items, int rows, ListPosition& pos) {
  const std::optional<int> chosen =
      ScrollList(rig.m, SelectionBox("[Rookie Selection Box]"), items, rows, pos);
  return chosen ? *chosen + 1 : 0;
}

// Row (1-based within the window) of the one indicator glyph, 0 if none.
int IndicatorRow(const TextScreen& s, int rows, std::uint8_t* glyph = nullptr) {
  int found = 0;
  for (int r = 1; r <= rows; ++r) {
    if (s.Char(kTop + r, kIndicatorColumn) != ' ') {
      if (found) return -1;
      found = r;
      if (glyph) *glyph = s.Char(kTop + r, kIndicatorColumn);
    }
  }
  return found;
}

int FirstShown(const TextScreen& s) { return std::stoi(test::Text(s, kTop + 1, 27, 28)); }

TEST(ScrollList, IndicatorRowsAndGlyphsFollowTheBar) {
  struct Case {
    int items, rows;
    std::vector<int> indicatorRows;
  };
  const Case cases[] = {
      {20, 13, {1, 1, 2, 3, 3, 4, 5, 5, 6, 6, 7, 8, 8, 9, 10, 10, 11, 12, 12, 13}},
      {4, 3, {1, 1, 2, 3}},
      {12, 12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {1, 13, {1}},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.host.RecordFrames(true);
    for (int i = 1; i < c.items; ++i) rig.host.PushKeys("{Down}");
    rig.host.PushKeys("{Esc}");
    const auto items = Items(c.items);
    const int rows = std::min(c.rows, c.items);
    ListPosition pos;
    EXPECT_EQ(RunList(rig, items, c.rows, pos), 0);
    ASSERT_EQ(rig.host.Frames().size(), static_cast<std::size_t>(c.items));
    for (int item = 1; item <= c.items; ++item) {
      TextScreen s;
      s.Memory() = rig.host.Frames()[item - 1].display;
      std::uint8_t glyph = 0;
      EXPECT_EQ(IndicatorRow(s, rows, &glyph), c.indicatorRows[item - 1])
          << c.items << " items, item " << item;
      const std::uint8_t want = c.items == 1 ? 8 : item == 1 ? 25 : item == c.items ? 24 : 18;
      EXPECT_EQ(glyph, want) << c.items << " items, item " << item;
      EXPECT_EQ(s.Attr(kTop + c.indicatorRows[item - 1], kIndicatorColumn), 0x4E);
    }
  }
}

TEST(ScrollList, KeysMoveThePosition) {
  struct Case {
    int items, rows;
    const char* keys;
    int current, barRow, firstShown;  // counted from 1, as the user sees them
  };
  const Case cases[] = {
      {20, 13, "", 1, 1, 1},
      {20, 13, "{Up}{PgUp}{Home}", 1, 1, 1},
      {20, 13, "{Down}{Down}{Up}", 2, 2, 1},
      {20, 13, "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}", 14,
       13, 2},
      {20, 13, "{End}", 20, 13, 8},
      {20, 13, "{End}{Down}{PgDn}{End}", 20, 13, 8},
      {20, 13, "{End}{PgUp}", 13, 13, 1},
      {20, 13, "{Down}{Down}{PgDn}", 10, 3, 8},
      {20, 13, "{Down}{Down}{PgDn}{PgDn}", 20, 13, 8},
      {20, 13, "{End}{Up}{PgUp}", 12, 12, 1},
      {20, 13, "{End}{Home}", 1, 1, 1},
      {20, 13, "{PgDn}{Up}", 7, 1, 7},
      {40, 13, "{PgDn}{PgDn}", 27, 1, 27},
      {40, 13, "{PgDn}{PgDn}{PgUp}", 14, 1, 14},
      {40, 13, "{PgDn}{Down}{Up}{Up}", 13, 1, 13},
      {5, 13, "{PgDn}", 5, 5, 1},
      {5, 13, "{End}{PgUp}", 1, 1, 1},
      {1, 13, "{Down}{Up}{Home}{End}{PgUp}{PgDn}", 1, 1, 1},
      {20, 13, "ab1 {Right}{F1}{Tab}{Del}", 1, 1, 1},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.host.PushKeys(c.keys);
    rig.host.PushKeys("{Esc}");
    const auto items = Items(c.items);
    ListPosition pos;
    EXPECT_EQ(RunList(rig, items, c.rows, pos), 0) << c.keys;
    EXPECT_EQ(pos.current + 1, c.current) << c.items << " " << c.keys;
    EXPECT_EQ(pos.barRow + 1, c.barRow) << c.items << " " << c.keys;
    EXPECT_EQ(pos.firstShown + 1, c.firstShown) << c.items << " " << c.keys;
    EXPECT_EQ(pos.pickCount, 1) << c.keys;
    // The screen agrees: the first row, and the bar on the current item.
    EXPECT_EQ(FirstShown(rig.screen()), c.firstShown) << c.keys;
    EXPECT_EQ(rig.screen().Attr(kTop + c.barRow, 21), 112) << c.keys;
    EXPECT_EQ(std::stoi(test::Text(rig.screen(), kTop + c.barRow, 27, 28)), c.current) << c.keys;
    EXPECT_EQ(rig.host.Tones().size(), 0u) << c.keys;
  }
}

TEST(ScrollList, DrawsTheBoxWithItemsBarDividerAndIndicator) {
  Rig rig;
  test::FillScreen(rig.screen(), '.', 0x17);
  rig.host.PushKeys("{Down}{Enter}");
  const auto items = Items(4);
  ListPosition pos;
  EXPECT_EQ(RunList(rig, items, 13, pos), 2);  // in a box of 4 rows
  EXPECT_EQ(pos.pickCount, 2);
  EXPECT_EQ(test::Rows(rig.screen(), 6, 11), R"(
...................╔══[Rookie Selection Box]══╦═╗...............................
...................║ Item 01                  ║ ║...............................
...................║ Item 02                  ║↕║...............................
...................║ Item 03                  ║ ║...............................
...................║ Item 04                  ║ ║...............................
...................╚══════════════════════════╩═╝...............................)");
  EXPECT_EQ(test::UniformAttr(rig.screen(), 7, 21, 7, 46), 0x4F);
  EXPECT_EQ(test::UniformAttr(rig.screen(), 8, 21, 8, 46), 112);
  EXPECT_EQ(test::UniformAttr(rig.screen(), 6, 20, 6, 49), 0x4E);
  EXPECT_EQ(test::UniformAttr(rig.screen(), 7, 47, 10, 49), 0x4E);
}

// Down with the bar on the last row moves the items up by one line instead
// of redrawing them: a mark left inside the item area moves up with them.
TEST(ScrollList, DownAtTheLastRowScrollsByOneLine) {
  Rig rig;
  const auto items = Items(20);
  const int rows = 13;
  ListPosition pos;
  for (int i = 0; i < 12; ++i) rig.host.PushKeys("{Down}");
  rig.host.PushKeys("{Esc}");
  RunList(rig, items, rows, pos);
  ASSERT_EQ(pos.current, 12);  // item 13
  rig.screen().Set(10, 40, 'X', 0x4F);
  const TextScreen before = rig.screen();
  pos.pickCount = 2;  // the box is already up
  rig.host.PushKeys("{Down}{Esc}");
  RunList(rig, items, rows, pos);
  EXPECT_EQ(pos.current, 13);  // item 14
  EXPECT_EQ(pos.barRow, 12);   // on the last of 13 rows
  EXPECT_EQ(pos.firstShown, 1);
  EXPECT_EQ(rig.screen().Char(9, 40), 'X');
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kColumns; ++c) {
      const bool itemArea = r >= 7 && r <= 19 && c >= 21 && c <= 46;
      const bool indicator = c == kIndicatorColumn && r >= 7 && r <= 19;
      if (itemArea || indicator) continue;
      ASSERT_EQ(rig.screen().Char(r, c), before.Char(r, c)) << r << "," << c;
      ASSERT_EQ(rig.screen().Attr(r, c), before.Attr(r, c)) << r << "," << c;
    }
  }
  for (int r = 7; r <= 18; ++r) {
    EXPECT_EQ(test::Text(rig.screen(), r, 21, 46), test::Text(before, r + 1, 21, 46)) << r;
  }
  EXPECT_EQ(test::Text(rig.screen(), 18, 21, 46), " Item 13                  ");
  EXPECT_EQ(test::UniformAttr(rig.screen(), 18, 21, 18, 46), 0x4F);
  EXPECT_EQ(test::Text(rig.screen(), 19, 21, 46), " Item 14                  ");
  EXPECT_EQ(test::UniformAttr(rig.screen(), 19, 21, 19, 46), 112);
}

// Inside the window a move by one changes just the two bar rows and the
// indicator.
TEST(ScrollList, DownInsideTheWindowRewritesOnlyTheBarRows) {
  Rig rig;
  const auto items = Items(20);
  const int rows = 13;
  ListPosition pos;
  rig.host.PushKeys("{Down}{Down}{Esc}");
  RunList(rig, items, rows, pos);
  const TextScreen before = rig.screen();
  pos.pickCount = 2;
  rig.host.PushKeys("{Down}{Esc}");
  RunList(rig, items, rows, pos);
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kColumns; ++c) {
      if ((r == 9 || r == 10) && c >= 21 && c <= 46) continue;
      if (c == kIndicatorColumn) continue;
      ASSERT_EQ(rig.screen().Attr(r, c), before.Attr(r, c)) << r << "," << c;
      ASSERT_EQ(rig.screen().Char(r, c), before.Char(r, c)) << r << "," << c;
    }
  }
  EXPECT_EQ(test::UniformAttr(rig.screen(), 9, 21, 9, 46), 0x4F);
  EXPECT_EQ(test::UniformAttr(rig.screen(), 10, 21, 10, 46), 112);
}

TEST(ScrollList, UpAtTheFirstRowScrollsDown) {
  Rig rig;
  const auto items = Items(20);
  const int rows = 13;
  ListPosition pos;
  rig.host.PushKeys("{End}{Up}{Up}{Up}{Up}{Up}{Up}{Up}{Up}{Up}{Up}{Up}{Up}{Esc}");
  RunList(rig, items, rows, pos);
  ASSERT_EQ(pos.current, 7);  // item 8
  ASSERT_EQ(pos.barRow, 0);
  rig.screen().Set(10, 40, 'X', 0x4F);
  pos.pickCount = 2;
  rig.host.PushKeys("{Up}{Esc}");
  RunList(rig, items, rows, pos);
  EXPECT_EQ(pos.current, 6);  // item 7
  EXPECT_EQ(pos.firstShown, 6);
  EXPECT_EQ(rig.screen().Char(11, 40), 'X');
  EXPECT_EQ(test::Text(rig.screen(), 7, 21, 30), " Item 07  ");
  EXPECT_EQ(rig.screen().Attr(7, 21), 112);
  EXPECT_EQ(test::Text(rig.screen(), 19, 21, 30), " Item 19  ");
}

// After a choice the caller calls again with the same position: the box is
// not redrawn, only the indicator, and the user goes on where he was.
TEST(ScrollList, SecondCallDrawsOnlyTheIndicator) {
  Rig rig;
  const auto items = Items(20);
  const int rows = 13;
  ListPosition pos;
  rig.host.PushKeys("{Down}{Down}{Down}{Enter}");
  EXPECT_EQ(RunList(rig, items, rows, pos), 4);
  EXPECT_EQ(pos.pickCount, 2);
  const TextScreen drawn = rig.screen();
  test::FillScreen(rig.screen(), '.', 0x17);
  rig.host.PushKeys("{Esc}");
  EXPECT_EQ(RunList(rig, items, rows, pos), 0);
  EXPECT_EQ(pos.pickCount, 2);
  EXPECT_EQ(pos.current, 3);  // item 4
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kColumns; ++c)
      if (!(r == kTop + 3 && c == kIndicatorColumn)) {
        ASSERT_EQ(rig.screen().Char(r, c), '.');
      }
  EXPECT_EQ(rig.screen().Char(kTop + 3, kIndicatorColumn), 18);
  // With the box restored as the closed detail window leaves it, the list
  // carries on.
  rig.screen() = drawn;
  rig.host.PushKeys("{Down}{Enter}");
  EXPECT_EQ(RunList(rig, items, rows, pos), 5);
  EXPECT_EQ(pos.pickCount, 3);
  EXPECT_EQ(IndicatorRow(rig.screen(), 13), 3);
}

// The list box's state machine on its own: keys in, outcomes out, nothing
// read from the keyboard.
// The mouse: a click on an item's line moves the bar there and chooses it,
// the wheel moves the bar as the arrows do, a right click leaves as Esc. A
// click anywhere else does nothing and sounds nothing.
TEST(ScrollList, TheMouseChoosesScrollsAndLeaves) {
  struct Case {
    int items;
    const char* input;
    int chosen;   // the item's number, from 1; 0 after Esc
    int current;  // where the bar stands then
  };
  // Five rows: the item lines are rows 7-11, columns 21-46.
  const Case cases[] = {
      {20, "{Click 9,30}", 3, 3},
      {20, "{Click 7,21}", 1, 1},
      {20, "{Click 11,46}", 5, 5},
      {20, "{PgDn}{Click 7,30}", 6, 6},
      {20, "{End}{Click 8,30}", 17, 17},
      {20, "{WheelDown 9,30}{WheelDown 1,1}{Enter}", 3, 3},
      {20, "{WheelDown}{WheelUp}{WheelUp}{Enter}", 1, 1},
      {20, "{WheelDown}{RightClick 20,70}", 0, 2},
      {20, "{Click 9,20}{Click 9,47}{Click 9,48}{Click 6,30}{Click 12,30}{Esc}", 0, 1},
      {3, "{Click 10,30}{Click 9,30}", 3, 3},  // three rows, nothing on the fourth
      {0, "{Click 7,30}{WheelDown}{RightClick}", 0, 1},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.host.PushKeys(c.input);
    const auto items = Items(c.items);
    ListPosition pos;
    int chosen = -1;
    try {
      chosen = RunList(rig, items, 5, pos);
    } catch (const ScriptExhausted&) {
    }
    EXPECT_EQ(chosen, c.chosen) << c.input;
    EXPECT_EQ(pos.current + 1, c.current) << c.input;
    EXPECT_EQ(rig.host.KeysLeft(), 0u) << c.input;
    EXPECT_TRUE(rig.host.Tones().empty()) << c.input;
    if (c.items > 0) {
      // The bar on the current item.
      EXPECT_EQ(rig.screen().Attr(kTop + pos.barRow + 1, 21), 112) << c.input;
      EXPECT_EQ(std::stoi(test::Text(rig.screen(), kTop + pos.barRow + 1, 27, 28)), c.current)
          << c.input;
    }
  }
}

TEST(ListBox, KeysGiveOutcomesAndOnlyAChoiceCountsAPick) {
  Rig rig;
  const auto items = Items(3);
  ListPosition pos;
  ListBox box(rig.m, SelectionBox(""), items, 3, pos);
  box.Show();
  EXPECT_EQ(box.HandleKey(Key::Ext(scan::kDown)), ListBox::Outcome::kNone);
  EXPECT_EQ(box.HandleKey(Key::Char('x')), ListBox::Outcome::kNone);
  EXPECT_EQ(box.HandleKey(Key::Char(13)), ListBox::Outcome::kChosen);
  EXPECT_EQ(pos.current, 1);  // item 2
  EXPECT_EQ(pos.pickCount, 2);
  EXPECT_EQ(box.HandleKey(Key::Char(27)), ListBox::Outcome::kCancelled);
  EXPECT_EQ(pos.pickCount, 2);

  ListPosition none;
  ListBox empty(rig.m, SelectionBox(""), {}, 1, none);
  empty.Show();
  EXPECT_EQ(empty.HandleKey(Key::Ext(scan::kDown)), ListBox::Outcome::kNone);
  EXPECT_EQ(empty.HandleKey(Key::Char(13)), ListBox::Outcome::kCancelled);
  EXPECT_EQ(none.pickCount, 1);
  EXPECT_EQ(rig.host.Presents(), 0);
}

}  // namespace
}  // namespace vantrel
