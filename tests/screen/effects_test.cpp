#include "screen/effects.h"

#include <gtest/gtest.h>

#include "support/screen_text.h"

namespace vantrel {
namespace {

using test::Rig;

TEST(MarqueePrompt, RotatesOneStepPerTenthOfASecondUntilAKey) {
  Rig rig;
  rig.host.RecordFrames(true);
  const double start = rig.host.Now();
  rig.host.PushKey(Key::Char('x'), start + 0.52);
  rig.host.PushKey(Key::Char('y'));
  int column = 0;
  MarqueePrompt(rig.m, 16, column, {kWhite, kRed}, "abcd");
  EXPECT_EQ(column, 40);
  std::vector<std::string> shown;
  std::vector<double> times;
  for (const auto& f : rig.host.Frames()) {
    TextScreen s;
    s.Memory() = f.display;
    // The key's arrival wakes the last pause early; that frame repeats.
    if (!shown.empty() && f.at - start - times.back() < 0.1) continue;
    shown.push_back(test::Text(s, 16, 38, 41));
    times.push_back(f.at - start);
  }
  // The screen shows each rotation before its pause.
  const std::vector<std::string> expected = {"abcd", "bcda", "cdab", "dabc", "abcd"};
  EXPECT_EQ(shown, expected);
  for (std::size_t i = 1; i < times.size(); ++i) {
    EXPECT_GE(times[i] - times[i - 1], 0.1);
    EXPECT_LT(times[i] - times[i - 1], 0.1 + 1 / 18.2);
  }
  EXPECT_EQ(rig.screen().Attr(16, 38), 0x4F);
  // The key that ended the prompt is consumed; the next one is still there.
  EXPECT_EQ(rig.host.PollKey(), Key::Char('y'));
}

// A key typed in the middle of a step is taken as it comes, not when the
// step ends: the prompt waits on the keyboard and its next step together.
TEST(MarqueePrompt, TakesAKeyAsItComesNotAtTheEndOfTheStep) {
  for (const double after : {0.01, 0.05, 0.09, 0.23}) {
    Rig rig;
    const double start = rig.host.Now();
    rig.host.PushKey(Key::Char('x'), start + after);
    int column = 0;
    MarqueePrompt(rig.m, 16, column, {kWhite, kRed}, "abcd");
    EXPECT_LT(rig.host.Now() - (start + after), 0.001) << after;
  }
  // So is one that comes while the marking display box's prompt turns.
  Rig rig;
  const double start = rig.host.Now();
  rig.host.PushMouse({.button = MouseButton::kRight}, start + 0.04);
  Marquee prompt(rig.m, 20, 56, {kYellow, kBlue}, " Press any key ");
  EXPECT_TRUE(std::holds_alternative<MouseEvent>(prompt.WaitInput()));
  EXPECT_LT(rig.host.Now() - (start + 0.04), 0.001);
}

// "Press any key" means a key: the mouse does not end the prompt.
TEST(MarqueePrompt, TheMouseIsNoKey) {
  Rig rig;
  rig.host.PushKeys("{Click 16,40}{RightClick 16,40}{WheelUp 16,40}");
  int column = 0;
  EXPECT_THROW(MarqueePrompt(rig.m, 16, column, {kWhite, kRed}, "abcd"), ScriptExhausted);
  rig.host.PushKeys("{Click 16,40}x");
  MarqueePrompt(rig.m, 16, column, {kWhite, kRed}, "abcd");
  EXPECT_EQ(rig.host.KeysLeft(), 0u);
}

TEST(MarqueePrompt, StartColumnRoundsHalfToEven) {
  struct Case {
    int column;
    const char* text;
    int start;
  };
  const Case cases[] = {
      {41, "  Press any key  ", 32},
      {40, " Press any key  ", 32},
      {57, " Press any key ", 50},
      {56, " Press any key ", 48},
      {40, "abc", 38},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.host.PushKey(Key::Char(' '));
    int column = c.column;
    MarqueePrompt(rig.m, 16, column, {kWhite, kRed}, c.text);
    const int len = static_cast<int>(std::string_view(c.text).size());
    EXPECT_EQ(test::Text(rig.screen(), 16, c.start, c.start + len - 1), c.text) << c.column;
    EXPECT_EQ(rig.screen().Char(16, c.start - 1), 0) << c.column;
    EXPECT_EQ(column, c.column);
  }
}

TEST(MarqueePrompt, EmptyTextShowsNothingAndStillWaits) {
  Rig rig;
  rig.host.PushKey(Key::Ext(scan::kF1), rig.host.Now() + 0.35);
  int column = 40;
  MarqueePrompt(rig.m, 16, column, {kWhite, kRed}, "");
  EXPECT_EQ(test::Rows(rig.screen(), 16, 16), "\n");
  EXPECT_EQ(rig.host.KeysLeft(), 0u);
  EXPECT_GE(rig.host.Now(), 36000.35);
}

TEST(Delay, WaitsWholeSecondsAcrossMidnight) {
  struct Case {
    double clock;
    int seconds;
  };
  const Case cases[] = {{86399.5, 2}, {86398.0, 2}, {36000.0, 1}, {36000.0, 0}};
  for (const Case& c : cases) {
    Rig rig;
    rig.host.SetClock(c.clock);
    double endsAfter = rig.host.Timer() + c.seconds;
    if (endsAfter > 86399.9) endsAfter -= 86400;
    Delay(rig.m, c.seconds);
    EXPECT_GE(rig.host.Timer(), endsAfter - 1e-3) << c.clock;
    EXPECT_LT(rig.host.Now(), endsAfter + 0.1) << c.clock;
    if (c.seconds == 0) {
      EXPECT_TRUE(rig.host.Idles().empty());
    }
    // A few wakes, not one per tick.
    EXPECT_LE(rig.host.Idles().size(), 3u) << c.clock;
  }
}

TEST(Tones, AlertTonesAndBeep) {
  Rig rig;
  AlertTones(rig.m);
  Beep(rig.m);
  const auto& t = rig.host.Tones();
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[0].hertz, 1000);
  EXPECT_EQ(t[1].hertz, 1500);
  EXPECT_EQ(t[2].hertz, 600);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(t[i].ticks, 1);
  EXPECT_EQ(t[3].hertz, 200);
  EXPECT_EQ(t[3].ticks, 2);
}

}  // namespace
}  // namespace vantrel
