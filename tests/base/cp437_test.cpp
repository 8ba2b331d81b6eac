#include "platform/cp437.h"

#include <gtest/gtest.h>

#include "platform/headless_platform.h"

namespace vantrel {
namespace {

TEST(Cp437, GlyphsOfTheTable) {
  struct Case {
    int byte;
    const char* utf8;
  };
  const Case cases[] = {
      {0, " "},    {1, "☺"},   {3, "♥"},   {7, "•"},   {8, "◘"},   {10, "◙"},  {13, "♪"},
      {18, "↕"},   {24, "↑"},  {25, "↓"},  {27, "←"},  {32, " "},  {65, "A"},  {127, "⌂"},
      {128, "Ç"},  {130, "é"}, {164, "ñ"}, {176, "░"}, {179, "│"}, {186, "║"}, {196, "─"},
      {201, "╔"},  {205, "═"}, {209, "╤"}, {219, "█"}, {223, "▀"}, {224, "α"}, {254, "■"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Cp437ToUtf8(std::string(1, static_cast<char>(c.byte))), c.utf8) << c.byte;
}

TEST(Cp437, NoByteBecomesAControlCharacterAndGlyphsMapBack) {
  for (int b = 0; b < 256; ++b) {
    const char32_t cp = Cp437ToUnicode(static_cast<std::uint8_t>(b));
    EXPECT_TRUE(cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0)) << b;
    const char a = Cp437ToAscii(static_cast<std::uint8_t>(b));
    EXPECT_TRUE(a >= 0x20 && a < 0x7F) << b;
    if (b >= 1 && b <= 254 && b != 32) {
      EXPECT_EQ(UnicodeToCp437(cp), b) << b;
    }
  }
  EXPECT_EQ(UnicodeToCp437(U'€'), std::nullopt);
  EXPECT_EQ(UnicodeToCp437(0x1B), std::nullopt);
}

TEST(HeadlessPlatform, ScriptedKeysAndExhaustion) {
  HeadlessPlatform host;
  host.PushKeys("a{Down}{Enter}{Esc}{F10}{Bs}{x");
  const Key expected[] = {Key::Char('a'), Key::Ext(80), Key::Char(13), Key::Char(27),
                          Key::Ext(68),   Key::Char(8), Key::Char('{'), Key::Char('x')};
  for (const Key& k : expected) EXPECT_EQ(host.WaitKey(), k);
  EXPECT_EQ(host.PollKey(), std::nullopt);
  EXPECT_THROW(host.WaitKey(), ScriptExhausted);
}

TEST(HeadlessPlatform, TimedKeyCutsAnIdleShortAndClockWrapsAtMidnight) {
  HeadlessPlatform host;
  host.SetClock(86399.0);
  host.PushKey(Key::Char('k'), 86399.5);
  EXPECT_EQ(host.PollKey(), std::nullopt);
  host.Idle(5);
  EXPECT_DOUBLE_EQ(host.Now(), 86399.5);
  EXPECT_EQ(host.PollKey(), Key::Char('k'));
  host.Idle(1);
  EXPECT_NEAR(host.Now(), 0.5, 1e-9);
  EXPECT_NEAR(host.Timer(), 0.4945, 1e-3);  // ticks of 1/18.2 s
}

TEST(HeadlessPlatform, EndlessIdleWithoutKeysEndsTheRun) {
  HeadlessPlatform host;
  auto idleForEver = [&host] {
    for (;;) host.Idle(0.1);
  };
  EXPECT_THROW(idleForEver(), ScriptExhausted);
}

}  // namespace
}  // namespace vantrel
