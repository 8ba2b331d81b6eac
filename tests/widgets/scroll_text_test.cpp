#include "widgets/scroll_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/screen_text.h"

namespace vantrel {
namespace {

using test::Rig;

// The year search's player list: top 3, left 40, text 31 wide, so text is
// columns 41-71, the divider column 72, the indicator column 73 and the right
// frame column 74.
constexpr int kTop = 3, kLeft = 40, kWidth = 31;
constexpr int kIndicatorColumn = 73;

std::vector<std::string> Lines(int n) {
  std::vector<std::string> lines;
  char buf[16];
  for (int i = 1; i <= n; ++i) {
    std::snprintf(buf, sizeof buf, "Line %02d", i);
    lines.emplace_back(buf);
  }
  return lines;
}

// The year search's player list.
ScrollTextOptions ListWindow(std::string_view title, ScrollMode mode = ScrollMode::kKeys) {
  return ScrollTextOptions{.origin = {kTop, kLeft},
                           .colours = {.text = kWhite, .frame = kYellow, .background = kBlue},
                           .box = {.frame = FrameLines::kDouble},
                           .lineWidth = kWidth,
                           .title = title,
                           .mode = mode};
}

void RunText(Rig& rig, const std::vector<std::string>& lines, int rows,
             ScrollMode mode = ScrollMode::kKeys, bool file = false) {
  auto run = file ? ScrollFileText : ScrollText;
  run(rig.m, ListWindow("[Player & Card No. List Box]", mode), lines, rows);
}

int FirstLine(const TextScreen& s) { return std::stoi(test::Text(s, kTop + 1, 46, 47)); }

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

int AlertCount(const HeadlessPlatform& host) {
  int n = 0;
  const auto& t = host.Tones();
  for (std::size_t i = 0; i + 2 < t.size(); ++i) {
    if (t[i].hertz == 1000 && t[i + 1].hertz == 1500 && t[i + 2].hertz == 600) ++n;
  }
  return static_cast<int>(t.size()) == 3 * n ? n : -1;
}

TEST(ScrollText, IndicatorRowsForFortyLinesInSixteenRows) {
  Rig rig;
  rig.host.RecordFrames(true);
  for (int i = 1; i < 25; ++i) rig.host.PushKeys("{Down}");
  rig.host.PushKeys("{Down}{Esc}");
  const auto lines = Lines(40);
  std::int16_t rows = 16;
  RunText(rig, lines, rows);
  const std::vector<int> want = {1, 1,  2,  3,  3,  4,  5,  5,  6,  7,  7,  8, 9,
                                 9, 10, 11, 11, 12, 13, 13, 14, 15, 15, 16, 16};
  ASSERT_EQ(rig.host.Frames().size(), 26u);
  for (int first = 1; first <= 25; ++first) {
    TextScreen s;
    s.Memory() = rig.host.Frames()[first - 1].display;
    std::uint8_t glyph = 0;
    ASSERT_EQ(FirstLine(s), first);
    EXPECT_EQ(IndicatorRow(s, 16, &glyph), want[first - 1]) << "firstLine " << first;
    EXPECT_EQ(glyph, first == 1 ? 25 : first == 25 ? 24 : 18) << "firstLine " << first;
  }
  // Down on the last page does nothing.
  TextScreen last;
  last.Memory() = rig.host.Frames()[25].display;
  EXPECT_EQ(FirstLine(last), 25);
  EXPECT_EQ(rig.host.Tones().size(), 0u);
}

TEST(ScrollText, KeysMoveTheFirstLine) {
  struct Case {
    int lines;
    const char* keys;
    int firstLine;
    int indicatorRow;
    std::int16_t rows = 16;
  };
  const Case cases[] = {
      {40, "{End}", 25, 16},
      {40, "{End}{PgUp}", 9, 6},
      {40, "{End}{PgUp}{PgUp}", 1, 1},
      {40, "{PgDn}", 17, 11},
      {40,
       "{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}"
       "{Down}{Down}{Down}{Down}{Down}{PgDn}",
       25, 16},
      {40, "{End}{Home}", 1, 1},
      {40, "{PgDn}{Up}{Up}", 15, 10},
      {40, "{Up}{Home}{PgUp}", 1, 1},
      {40, "ab{Enter} {Right}{Left}{F1}{Del}", 1, 1},
      {5, "{Down}{End}{PgDn}{Up}{Home}{PgUp}", 1, 1},
      // The ratio 8 / 12 is rounded to a float: 3 / ratio falls just short of
      // 4.5, so the indicator stays on row 4 (in double it would be row 5).
      {20, "{Down}{Down}", 3, 4, 12},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.host.PushKeys(c.keys);
    rig.host.PushKeys("{Esc}");
    const auto lines = Lines(c.lines);
    std::int16_t rows = c.rows;
    RunText(rig, lines, rows);
    EXPECT_EQ(FirstLine(rig.screen()), c.firstLine) << c.keys;
    // The window has fewer rows for fewer lines.
    EXPECT_EQ(IndicatorRow(rig.screen(), std::min<int>(rows, c.lines)), c.indicatorRow) << c.keys;
    EXPECT_EQ(rig.host.KeysLeft(), 0u) << c.keys;
    EXPECT_EQ(rig.host.Tones().size(), 0u) << c.keys;
  }
}

// Only modes 1 and 2 scroll by themselves; any other value is the keyboard.
TEST(ScrollText, ModesOtherThanOneAndTwoScrollByKeys) {
  for (int mode : {0, 3, -1, 255}) {
    Rig rig;
    rig.host.PushKeys("{End}{PgUp}{Esc}");
    const auto lines = Lines(40);
    std::int16_t rows = 16;
    RunText(rig, lines, rows, static_cast<ScrollMode>(mode));
    EXPECT_EQ(FirstLine(rig.screen()), 9) << mode;
    EXPECT_EQ(rig.host.KeysLeft(), 0u) << mode;
    EXPECT_EQ(rig.host.Tones().size(), 0u) << mode;
  }
}

TEST(ScrollText, ShortTextShrinksTheWindowAndCutsLongLines) {
  Rig rig;
  test::FillScreen(rig.screen(), '.', 0x17);
  std::vector<std::string> lines = {"Bowman 1989 #220", "", std::string(40, 'w') + "END", "x"};
  rig.host.PushKeys("{Down}{Esc}");
  RunText(rig, lines, 16);  // in a window of four rows
  EXPECT_EQ(test::Rows(rig.screen(), 2, 9), R"(
................................................................................
.......................................╔══[Player & Card No. List Box]═╦═╗......
.......................................║Bowman 1989 #220               ║↓║......
.......................................║                               ║ ║......
.......................................║wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww║ ║......
.......................................║x                              ║ ║......
.......................................╚═══════════════════════════════╩═╝......
................................................................................)");
  EXPECT_EQ(test::UniformAttr(rig.screen(), 4, 41, 7, 71), 0x1F);
  EXPECT_EQ(rig.screen().Attr(4, kIndicatorColumn), 0x1F);
  EXPECT_EQ(test::UniformAttr(rig.screen(), 3, 40, 3, 74), 0x1E);
  EXPECT_EQ(test::UniformAttr(rig.screen(), 4, 72, 7, 72), 0x1E);
}

TEST(ScrollText, OneLineShowsTheInverseBullet) {
  Rig rig;
  std::int16_t rows = 16;
  rig.host.PushKeys("{Esc}");
  RunText(rig, Lines(1), rows);
  std::uint8_t glyph = 0;
  EXPECT_EQ(IndicatorRow(rig.screen(), 1, &glyph), 1);  // a window of one row
  EXPECT_EQ(glyph, 8);
}

// The year search can ask for a list with no lines: one blank row, no
// indicator, and Esc still closes.
TEST(ScrollText, NoLinesShowsAnEmptyWindow) {
  Rig rig;
  test::FillScreen(rig.screen(), '.', 0x17);
  std::int16_t rows = 16;
  rig.host.PushKeys("{Down}{PgDn}{End}{Up}{PgUp}{Home}x{Enter}{Esc}");
  RunText(rig, Lines(0), rows);
  EXPECT_EQ(rig.host.KeysLeft(), 0u);
  EXPECT_EQ(test::Rows(rig.screen(), 3, 6), R"(
.......................................╔══[Player & Card No. List Box]═╦═╗......
.......................................║                               ║ ║......
.......................................╚═══════════════════════════════╩═╝......
................................................................................)");
}

// A host that runs a step on the screen when the program first waits for a
// key, as if something had drawn there.
class HookedHost : public HeadlessPlatform {
 public:
  std::function<void()> onFirstWait;
  Key WaitKey() override {
    if (onFirstWait) std::exchange(onFirstWait, nullptr)();
    return HeadlessPlatform::WaitKey();
  }
};

// Down moves the text columns up by one line instead of redrawing them: a
// mark in the text moves up with it; the divider and the frame stay.
TEST(ScrollText, DownScrollsTheTextAreaByOneLine) {
  HookedHost host;
  Machine m{host};
  TextScreen before;
  host.onFirstWait = [&] {
    m.screen.Set(10, 60, 'X', 0x1F);
    before = m.screen;
  };
  host.PushKeys("{Down}{Esc}");
  const auto lines = Lines(40);
  std::int16_t rows = 16;
  ScrollText(m, ListWindow(""), lines, rows);
  const TextScreen& after = m.screen;
  EXPECT_EQ(after.Char(9, 60), 'X');
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kColumns; ++c) {
      const bool text = r >= 4 && r <= 19 && c >= 41 && c <= 71;
      if (text || (c == kIndicatorColumn && r >= 4 && r <= 19)) continue;
      ASSERT_EQ(after.Char(r, c), before.Char(r, c)) << r << "," << c;
      ASSERT_EQ(after.Attr(r, c), before.Attr(r, c)) << r << "," << c;
    }
  }
  for (int r = 4; r <= 18; ++r) {
    EXPECT_EQ(test::Text(after, r, 41, 71), test::Text(before, r + 1, 41, 71)) << r;
  }
  EXPECT_EQ(test::Text(after, 19, 41, 71), "Line 17" + std::string(24, ' '));
  EXPECT_EQ(test::UniformAttr(after, 19, 41, 19, 71), 0x1F);
}

TEST(ScrollFileText, KeysThatCannotActSoundTheTones) {
  struct Case {
    int lines, rows;
    const char* keys;
    int alerts;
    int firstLine;
  };
  const Case cases[] = {
      {5, 12, "{Down}", 1, 1},
      {5, 12, "{Up}", 1, 1},
      {5, 12, "{Home}", 1, 1},
      {5, 12, "{End}", 1, 1},
      {5, 12, "{PgUp}", 1, 1},
      {5, 12, "{PgDn}", 1, 1},
      {5, 12, "a", 1, 1},
      {5, 12, "{Enter}", 1, 1},
      {5, 12, "{F1}", 1, 1},
      {5, 12, " {Tab}{Right}", 3, 1},
      {20, 12, "{Down}{Up}", 0, 1},
      {20, 12, "{PgDn}", 1, 9},
      {20, 12, "{PgDn}{PgUp}", 2, 1},
      {40, 12, "{PgDn}{PgDn}", 0, 25},
      // Pages that land exactly on the last first line, or exactly on line 1.
      {24, 12, "{PgDn}", 0, 13},
      {24, 12, "{PgDn}{PgUp}", 0, 1},
      {24, 12, "{PgDn}{PgDn}", 1, 13},
      {40, 12, "{PgDn}{PgDn}{PgDn}", 1, 29},
      {40, 12, "{PgDn}{PgUp}", 0, 1},
      {40, 12, "{End}{Down}{End}", 2, 29},
      {40, 12, "{Down}{Home}{Home}", 1, 1},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.host.PushKeys(c.keys);
    rig.host.PushKeys("{Esc}");
    const auto lines = Lines(c.lines);
    std::int16_t rows = static_cast<std::int16_t>(c.rows);
    RunText(rig, lines, rows, ScrollMode::kKeys, true);
    EXPECT_EQ(AlertCount(rig.host), c.alerts) << c.lines << " " << c.keys;
    EXPECT_EQ(FirstLine(rig.screen()), c.firstLine) << c.lines << " " << c.keys;
  }
}

// The wheel scrolls as the arrows do, without the file viewer's tones at
// either end; a right click closes; a click does nothing and sounds nothing.
TEST(ScrollFileText, TheWheelScrollsAndARightClickCloses) {
  struct Case {
    const char* input;
    int firstLine;
  };
  const Case cases[] = {
      {"{WheelDown 8,50}{WheelDown}{WheelUp}{RightClick}", 2},
      {"{WheelUp}{WheelUp}{RightClick 1,1}", 1},
      {"{End}{WheelDown}{WheelDown}{RightClick}", 9},
      {"{Click 5,50}{Click 4,73}{Click 1,1}{RightClick}", 1},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.host.PushKeys(c.input);
    const auto lines = Lines(20);
    RunText(rig, lines, 12, ScrollMode::kKeys, true);
    EXPECT_EQ(FirstLine(rig.screen()), c.firstLine) << c.input;
    EXPECT_EQ(rig.host.KeysLeft(), 0u) << c.input;
    EXPECT_TRUE(rig.host.Tones().empty()) << c.input;
  }
}

// The text window's state machine on its own.
TEST(TextWindow, EscClosesAndRefusedKeysSoundTheTonesInAFile) {
  Rig rig;
  const auto lines = Lines(20);
  TextWindow window(rig.m, ListWindow(""), lines, 12, true);
  window.Show();
  EXPECT_EQ(window.HandleKey(Key::Ext(scan::kEnd)), TextWindow::Outcome::kNone);
  EXPECT_EQ(FirstLine(rig.screen()), 9);
  EXPECT_EQ(AlertCount(rig.host), 0);
  EXPECT_EQ(window.HandleKey(Key::Ext(scan::kDown)), TextWindow::Outcome::kNone);
  EXPECT_EQ(window.HandleKey(Key::Char('x')), TextWindow::Outcome::kNone);
  EXPECT_EQ(AlertCount(rig.host), 2);
  EXPECT_EQ(window.HandleKey(Key::Char(27)), TextWindow::Outcome::kClosed);
  EXPECT_EQ(rig.host.Presents(), 0);
}

TEST(ScrollFileText, TwentyLinesInTwelveRows) {
  Rig rig;
  rig.host.PushKeys("{End}{Esc}");
  rig.host.RecordFrames(true);
  std::int16_t rows = 12;
  RunText(rig, Lines(20), rows, ScrollMode::kKeys, true);
  TextScreen first;
  first.Memory() = rig.host.Frames()[0].display;
  std::uint8_t glyph = 0;
  EXPECT_EQ(IndicatorRow(first, 12, &glyph), 1);
  EXPECT_EQ(glyph, 25);
  EXPECT_EQ(IndicatorRow(rig.screen(), 12, &glyph), 12);
  EXPECT_EQ(glyph, 24);
  EXPECT_EQ(FirstLine(rig.screen()), 9);
}

// Delay waits whole seconds by the tick clock, so each wait may run up to one
// tick long: a time after n waits of `seconds` lies in this window.
void ExpectAfterWaits(double elapsed, double seconds, int waits, const char* what) {
  EXPECT_GE(elapsed, seconds - 1e-3) << what;
  EXPECT_LE(elapsed, seconds + waits / 18.2 + 1e-3) << what;
}

TEST(ScrollTextAutomatic, OneLineASecondThenTonesAndReturnInModeTwo) {
  Rig rig;
  rig.host.RecordFrames(true);
  const double start = rig.host.Now();
  std::int16_t rows = 16;
  RunText(rig, Lines(20), rows, ScrollMode::kAutoTimed);
  EXPECT_EQ(rig.host.KeysLeft(), 0u);
  ASSERT_EQ(AlertCount(rig.host), 1);
  // Four steps bring line 5 to the top; one more second finds the end.
  ExpectAfterWaits(rig.host.Tones()[0].at - start, 5, 5, "tones");
  ExpectAfterWaits(rig.host.Now() - start, 7, 6, "return");
  EXPECT_EQ(FirstLine(rig.screen()), 5);
  // Each step shows on the screen a second after the one before.
  std::vector<std::pair<int, double>> steps;
  for (const auto& f : rig.host.Frames()) {
    TextScreen s;
    s.Memory() = f.display;
    if (steps.empty() || FirstLine(s) != steps.back().first) {
      steps.emplace_back(FirstLine(s), f.at - start);
    }
  }
  ASSERT_EQ(steps.size(), 5u);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i].first, static_cast<int>(i) + 1);
    if (i > 0) ExpectAfterWaits(steps[i].second - steps[i - 1].second, 1, 1, "step");
  }
}

TEST(ScrollTextAutomatic, TextThatFitsEndsAfterOneSecond) {
  for (int mode : {1, 2}) {
    Rig rig;
    const double start = rig.host.Now();
    if (mode == 1) rig.host.PushKey(Key::Char('q'), start + 10);
    std::int16_t rows = 16;
    RunText(rig, Lines(6), rows, mode == 1 ? ScrollMode::kAutoKey : ScrollMode::kAutoTimed);
    ASSERT_EQ(AlertCount(rig.host), 1) << mode;
    ExpectAfterWaits(rig.host.Tones()[0].at - start, 1, 1, "tones");
    if (mode == 1) {
      EXPECT_DOUBLE_EQ(rig.host.Now() - start, 10.0);
    } else {
      ExpectAfterWaits(rig.host.Now() - start, 3, 2, "return");
    }
    EXPECT_EQ(rig.host.KeysLeft(), 0u);
  }
}

TEST(ScrollTextAutomatic, EscHasNoEffectAndOtherKeysAreDropped) {
  Rig rig;
  const double start = rig.host.Now();
  rig.host.PushKey(Key::Char(27), start + 0.5);
  rig.host.PushKey(Key::Char('a'), start + 0.6);
  std::int16_t rows = 16;
  RunText(rig, Lines(19), rows, ScrollMode::kAutoTimed);
  EXPECT_EQ(FirstLine(rig.screen()), 4);
  ExpectAfterWaits(rig.host.Now() - start, 6, 5, "return");
  EXPECT_EQ(rig.host.KeysLeft(), 0u);
}

// Space pauses the scroll; while paused the indicator runs through colours
// 1 to 15 and the loop sleeps between polls; the next space resumes.
TEST(ScrollTextAutomatic, SpacePausesWithAFlickeringIndicator) {
  Rig rig;
  rig.host.RecordFrames(true);
  const double start = rig.host.Now();
  rig.host.PushKey(Key::Char(' '), start + 1.5);
  rig.host.PushKey(Key::Char('x'), start + 3.5);
  rig.host.PushKey(Key::Char(' '), start + 4.5);
  std::int16_t rows = 16;
  RunText(rig, Lines(20), rows, ScrollMode::kAutoTimed);
  EXPECT_EQ(rig.host.KeysLeft(), 0u);
  EXPECT_EQ(FirstLine(rig.screen()), 5);
  // Steps at 1 and 2 s; the space read after the second step pauses at 3 s
  // until the space at 4.5 s; then steps at 4.5 and 5.5 s, the end at 6.5.
  ExpectAfterWaits(rig.host.Tones()[0].at - start, 6.5, 2, "tones");
  const auto& frames = rig.host.Frames();
  std::size_t first = 0;
  auto screenAt = [&](std::size_t i) {
    TextScreen s;
    s.Memory() = frames[i].display;
    return s;
  };
  while (first < frames.size() &&
         screenAt(first).Attr(kTop + IndicatorRow(screenAt(first), 16), kIndicatorColumn) != 0x11) {
    ++first;
  }
  ASSERT_LT(first, frames.size());
  ExpectAfterWaits(frames[first].at - start, 3, 3, "pause");
  std::vector<int> colours;
  std::size_t i = first;
  for (; i < frames.size() && FirstLine(screenAt(i)) == 3; ++i) {
    const TextScreen s = screenAt(i);
    const int row = IndicatorRow(s, 16);
    ASSERT_GT(row, 0);
    colours.push_back(s.Attr(kTop + row, kIndicatorColumn) - 0x10);
  }
  // One poll each 0.05 s from about 3 s to 4.5 s.
  ASSERT_GE(colours.size(), 25u);
  ASSERT_LE(colours.size(), 32u);
  for (std::size_t k = 0; k < colours.size(); ++k) {
    EXPECT_EQ(colours[k], static_cast<int>(k % 15) + 1) << k;
  }
  ASSERT_LT(i, frames.size());
  EXPECT_GE(frames[i].at - start, 4.5);
}

}  // namespace
}  // namespace vantrel
