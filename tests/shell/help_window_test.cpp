/*
 * Runs the help window on a scripted host and compares the text screen it leaves behind. Each test
 * puts a HELP.TXT, or something odd in its place, into a folder of its own, queues the keys, and
 * calls the window, which returns once a key closes it. The screen, the tones and the unused keys
 * are then read back from the one Rig. Readable text must scroll and page in silence; a missing,
 * empty or unreadable file must give the file-error box and one tone.
 */
#include "shell/help_window.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/screen_text.h"

namespace vantrel {
namespace {

using test::Rig;
namespace fs = std::filesystem;

class HelpWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process number keeps runs side by side apart and the test name keeps tests apart. A
    // folder left by an earlier run with the same pair is removed first, so a stale HELP.TXT
    // cannot be found.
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

  void Show() { ShowIn(dir_); }
  // The keys have to be queued before this call, since the window reads them from the scripted
  // host until one closes it.
  void ShowIn(const fs::path& dir) { HelpWindow(rig_.m, dir); }
  const TextScreen& Screen() { return rig_.screen(); }

  Rig rig_;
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

// A pager's keys as well: Space a page on, b a page back, q to close.
TEST_F(HelpWindowTest, SpaceAndBPageAndQCloses) {
  WriteHelp(40);
  // A page is 12 lines. Two Spaces go from 1 to 13 to 25 and b returns to 13; Space, Down and b go
  // to 13, 14 and 2, so b steps back 12 lines from where the window stands and not to a page
  // start.
  const std::pair<const char*, const char*> cases[] = {
      {" q", "Help text line 13"},
      {"  bq", "Help text line 13"},
      {"  BQ", "Help text line 13"},
      {" {Down}b{Esc}", "Help text line 02"},
  };
  for (const auto& [keys, first] : cases) {
    rig_.host.PushKeys(keys);
    Show();
    EXPECT_EQ(rig_.host.KeysLeft(), 0u) << keys;
    EXPECT_EQ(test::Text(Screen(), 6, 7, 23), first) << keys;
    EXPECT_TRUE(rig_.host.Tones().empty()) << keys;
  }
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
  // The first round finds the bare folder from SetUp; the second adds an empty file, which stays,
  // so the missing case has to come first.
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
    // ASSERT ends the test here if there is no tone, so the index below is in range.
    ASSERT_EQ(rig_.host.Tones().size(), 1u);
    EXPECT_EQ(rig_.host.Tones()[0].hertz, 200);
  }
}

// The help screen with the file-error box, its rows 10 and 11 left out.
std::string BoxScreen(std::string_view row10, std::string_view row11) {
  // The raw string starts with a line break, which the text from test::Rows has to start with as
  // well. The two rows passed in fill columns 15 to 64, so each must be exactly 50 characters or
  // the right frame shifts.
  std::string screen = R"(
                                    VANTREL
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░╔══[ File Error! ]═════════════════════════════════╗░░░░░░░░░░░░░░░
░░░░░░░░░░░░ ║    This program cannot read the HELP.TXT file.   ║░░░░░░░░░░░░░░░
░░░░░░░░░░░░ ║)";
  screen += row10;
  screen += R"(║░░░░░░░░░░░░░░░
░░░░░░░░░░░░ ║)";
  screen += row11;
  screen += R"(║░░░░░░░░░░░░░░░
░░░░░░░░░░░░ ║                                                  ║░░░░░░░░░░░░░░░
░░░░░░░░░░░░ ║            Press any key to Continue.            ║░░░░░░░░░░░░░░░
░░░░░░░░░░░░ ╚══════════════════════════════════════════════════╝░░░░░░░░░░░░░░░
░░░░░░░░░░░░                                                   ░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░



)";
  return screen;
}

// A file that is there but cannot be read, or a folder that cannot be
// listed: the box says so and why, in place of "unable to find". A link
// that leads to itself is refused even to root; file modes only bind others.
TEST_F(HelpWindowTest, UnreadableFileOrFolderIsSaidToBeUnreadableAndWhy) {
  constexpr std::string_view kBlank = "                                                  ";
  constexpr std::string_view kOpened = "               It cannot be opened:               ";
  constexpr std::string_view kFolder = "    The folder it should be in cannot be read:    ";
  constexpr std::string_view kLoop = "        Too many levels of symbolic links.        ";
  constexpr std::string_view kDenied = "                Permission denied.                ";
  struct Case {
    const char* what;
    // Sets up the fault inside the given folder and returns the folder to hand to the window,
    // which may be an entry below it.
    std::function<fs::path(const fs::path&)> make;  // the folder to look in
    std::string_view row10, row11;
  };
  std::vector<Case> cases = {
      {"a folder named HELP.TXT",
       [](const fs::path& d) {
         // The lower-case name is still taken for HELP.TXT, so this case also covers a search that
         // ignores case.
         fs::create_directory(d / "help.txt");
         return d;
       },
       " It cannot be opened: it is a folder, not a file. ", kBlank},
      {"a pipe named HELP.TXT",
       [](const fs::path& d) {
         // Opening a pipe for reading waits for a writer, and none comes here, so a plain blocking
         // open in the window would hang the test. EXPECT is used because ASSERT cannot stand in a
         // function that returns a value.
         EXPECT_EQ(::mkfifo((d / "HELP.TXT").c_str(), 0600), 0);
         return d;
       },
       "   It cannot be opened: it is not a plain file.   ", kBlank},
      {"a link that leads to itself",
       [](const fs::path& d) {
         fs::create_symlink("HELP.TXT", d / "HELP.TXT");
         return d;
       },
       kOpened, kLoop},
      {"a folder that is such a link",
       [](const fs::path& d) {
         fs::create_symlink("loop", d / "loop");
         return d / "loop";
       },
       kFolder, kLoop},
  };
  if (::geteuid() != 0) {
    cases.push_back({"a file it may not read",
                     [](const fs::path& d) {
                       std::ofstream(d / "HELP.TXT") << "text\r\n";
                       fs::permissions(d / "HELP.TXT", fs::perms::none);
                       return d;
                     },
                     kOpened, kDenied});
    cases.push_back({"a folder it may not list",
                     [](const fs::path& d) {
                       fs::create_directory(d / "locked");
                       std::ofstream(d / "locked" / "HELP.TXT") << "text\r\n";
                       // Execute without read lets a known name be opened but not the folder be
                       // listed, so the listing is what fails here.
                       fs::permissions(d / "locked", fs::perms::owner_exec);
                       return d / "locked";
                     },
                     kFolder, kDenied});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path here = dir_ / "case";
    fs::create_directory(here);
    const fs::path folder = c.make(here);
    test::FillScreen(rig_.screen(), ' ', 0x34);
    rig_.host.ClearTones();
    rig_.host.PushKeys("x");
    ShowIn(folder);
    EXPECT_EQ(rig_.host.KeysLeft(), 0u);
    EXPECT_EQ(test::Rows(Screen(), 1, 25), BoxScreen(c.row10, c.row11));
    EXPECT_EQ(test::UniformAttr(Screen(), 9, 25, 9, 55), 0x4F);  // bright white on red
    EXPECT_EQ(rig_.host.Tones().size(), 1u);
    std::error_code ec;
    // Gives back the modes the cases took away, as remove_all cannot list the locked folder
    // without read permission. Links are passed over because permissions follows them.
    for (const auto& entry : fs::directory_iterator(here, ec))
      if (!entry.is_symlink()) fs::permissions(entry.path(), fs::perms::owner_all, ec);
    fs::remove_all(here);
  }
}

}  // namespace
}  // namespace vantrel
