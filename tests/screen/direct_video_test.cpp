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
  // The first FillArea ran the detection: a colour terminal is a VGA colour
  // display.
  EXPECT_EQ(rig.m.video.adapterKind, 7);
}

struct FakeProbe : AdapterProbe {
  std::uint8_t crtc = 0xD4;
  bool toggles = false;
  std::optional<std::uint8_t> combination;
  EgaInfo ega{0, 0x10, 0};
  int portReads = 0, combinationQueries = 0, egaQueries = 0;

  std::uint8_t CrtcBaseLow() override { return crtc; }
  std::uint8_t ReadPort(std::uint16_t) override {
    ++portReads;
    return toggles && portReads > 100 ? 0x80 : 0x00;
  }
  std::optional<std::uint8_t> DisplayCombination() override {
    ++combinationQueries;
    return combination;
  }
  EgaInfo EgaInformation() override {
    ++egaQueries;
    return ega;
  }
};

TEST(DetectAdapter, DecidesEveryKind) {
  struct Case {
    const char* name;
    std::uint8_t crtc;
    bool toggles;
    std::optional<std::uint8_t> combination;
    AdapterProbe::EgaInfo ega;
    int kind;
  };
  const Case cases[] = {
      {"Hercules", 0xB4, true, 8, {0, 0x10, 0}, 2},
      {"VGA colour", 0xD4, false, 8, {0, 0x10, 0}, 7},
      {"VGA mono", 0xB4, false, 7, {0, 0x10, 0}, 6},
      {"EGA colour", 0xD4, false, std::nullopt, {0, 0x00, 0}, 5},
      {"EGA mono", 0xB4, false, 2, {1, 0x00, 0}, 4},
      {"EGA switches 6 is no EGA", 0xD4, false, std::nullopt, {0, 0x00, 6}, 3},
      {"MDA", 0xB4, false, std::nullopt, {0, 0x10, 0}, 1},
      {"CGA", 0xD4, false, std::nullopt, {0, 0x10, 0}, 3},
  };
  for (const Case& c : cases) {
    Rig rig;
    FakeProbe probe;
    probe.crtc = c.crtc;
    probe.toggles = c.toggles;
    probe.combination = c.combination;
    probe.ega = c.ega;
    EXPECT_EQ(DetectAdapter(rig.m, probe), c.kind) << c.name;
    if (c.kind == 2) {
      EXPECT_EQ(probe.combinationQueries, 0);
      EXPECT_EQ(probe.egaQueries, 0);
    }
    // The second call answers from the state without asking again.
    const int reads = probe.portReads, combos = probe.combinationQueries;
    EXPECT_EQ(DetectAdapter(rig.m, probe), c.kind) << c.name;
    EXPECT_EQ(probe.portReads, reads);
    EXPECT_EQ(probe.combinationQueries, combos);
  }
}

TEST(DetectAdapter, MonochromeTerminalIsVgaMono) {
  Rig rig;
  rig.host.SetColourDisplay(false);
  EXPECT_EQ(DetectAdapter(rig.m), 6);
}

}  // namespace
}  // namespace vantrel
