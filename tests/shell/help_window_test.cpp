#include "shell/help_window.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "shell/help_lines.h"
#include "support/screen_text.h"

namespace vantrel {
namespace {

using test::Rig;
namespace fs = std::filesystem;

class HelpWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() /
           ("vantrel_help_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // The bottom information box the main loop leaves under every item.
    test::FillScreen(rig_.screen(), ' ', 0x34);
  }
  void TearDown() override { fs::remove_all(dir_); }

  void WriteHelp(int lines) {
    std::ofstream out(dir_ / "HELP.TXT", std::ios::binary);
    char buf[32];
    for (int i = 1; i <= lines; ++i) {
      std::snprintf(buf, sizeof buf, "Help text line %02d\r\n", i);
      out << buf;
    }
  }

  void Show() { HelpWindow(rig_.m, dir_, helpLines_); }
  const TextScreen& Screen() { return rig_.screen(); }

  Rig rig_;
  HelpLineTable helpLines_ = MakeHelpLines();
  fs::path dir_;
};

TEST_F(HelpWindowTest, ShowsTheFileAndScrollsUntilEsc) {
  WriteHelp(40);
  rig_.host.PushKeys("{PgDn}{Down}{Esc}");
  Show();
  EXPECT_EQ(rig_.host.KeysLeft(), 0u);
  EXPECT_EQ(test::Text(Screen(), 1, 37, 43), "VANTREL");
  EXPECT_EQ(Screen().Char(2, 1), 176);
  EXPECT_EQ(test::Text(Screen(), 24, 28, 53), "Press ESC to close Window.");
  EXPECT_EQ(test::Text(Screen(), 5, 6, 32), "╔══[ Help and Information ]");
  EXPECT_EQ(test::Text(Screen(), 18, 74, 76), "╩═╝");
  // PgDn to line 13, Down to 14.
  EXPECT_EQ(test::Text(Screen(), 6, 7, 23), "Help text line 14");
  EXPECT_EQ(test::Text(Screen(), 17, 7, 23), "Help text line 25");
  EXPECT_EQ(test::UniformAttr(Screen(), 6, 7, 17, 73), 0x70);
  EXPECT_EQ(Screen().Attr(5, 6), 0x74);
  EXPECT_TRUE(rig_.host.Tones().empty());
}

TEST_F(HelpWindowTest, CutFileShowsAsterisksAndNoError) {
  WriteHelp(66);
  rig_.host.PushKeys("{End}{Esc}");
  Show();
  EXPECT_EQ(rig_.host.KeysLeft(), 0u);
  EXPECT_EQ(test::Text(Screen(), 16, 7, 23), "Help text line 64");
  EXPECT_EQ(test::Text(Screen(), 17, 7, 73), std::string(67, '*'));
  EXPECT_TRUE(rig_.host.Tones().empty());
}

// Missing or empty: no window, the file-error box over the header bar
// screen, one key, back to the menu.
TEST_F(HelpWindowTest, MissingOrEmptyFileShowsTheFileErrorBox) {
  for (bool empty : {false, true}) {
    if (empty) std::ofstream(dir_ / "HELP.TXT", std::ios::binary);
    rig_.host.ClearTones();
    rig_.host.PushKeys("x");
    Show();
    EXPECT_EQ(rig_.host.KeysLeft(), 0u);
    EXPECT_EQ(test::Text(Screen(), 1, 37, 43), "VANTREL");
    EXPECT_EQ(test::Text(Screen(), 10, 19, 60), "HELP.TXT file. This file should be located");
    EXPECT_EQ(test::Text(Screen(), 13, 27, 52), "Press any key to Continue.");
    // The help window's frame was never drawn.
    EXPECT_EQ(Screen().Char(5, 6), 176);
    EXPECT_EQ(Screen().Char(18, 76), 176);
    ASSERT_EQ(rig_.host.Tones().size(), 1u);
    EXPECT_EQ(rig_.host.Tones()[0].hertz, 200);
  }
}

}  // namespace
}  // namespace vantrel
