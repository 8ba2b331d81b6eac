/*
 * Tests how a text file is loaded into lines and shown in a framed, scrolling help window. The
 * fixture gives a test its own folder; Write puts exact bytes there, and LoadTextFile or, through
 * ViewHelp, ViewTextFile reads them back. The first tests check the loaded lines and their signed
 * count, which is negative when the file was cut at the table limit. The later ones queue keys in
 * a Rig before the call, run the viewer and compare the screen cells, tones and presents it
 * leaves.
 */
#include "widgets/text_file_viewer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "support/screen_text.h"

namespace vantrel {
namespace {

using test::Rig;
namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() /
           ("vantrel_viewer_" + std::to_string(::getpid()) + "_" + info->name());
    // A process id can come round again, so a folder left by a run that did not reach TearDown is
    // cleared first.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Write(const std::string& name, const std::string& bytes) {
    // Binary mode keeps CR, LF and NUL as given, and the unnamed stream closes at the end of the
    // statement, so the bytes are written out before a test loads them. An existing file is
    // replaced.
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }

  static std::string NumberedLines(int n, const char* end = "\r\n") {
    std::string text;
    char buf[32];
    for (int i = 1; i <= n; ++i) {
      std::snprintf(buf, sizeof buf, "Help line %02d", i);
      text += buf;
      text += end;
    }
    return text;
  }

  fs::path dir_;
};

TEST_F(TextFileTest, LineEndsAndCounts) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  // CR, LF and CR LF each end one line, and a line end at the end of the file starts no further
  // line. So "a\r\r\nb" has three lines: CR ends "a", CR LF ends an empty one, and "b" needs no
  // end.
  const Case cases[] = {
      {"", {}},
      {"\r\n", {""}},
      {"\n", {""}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"a\n\nb\n", {"a", "", "b"}},
      {"  trailing  \r\n\r\nlast", {"  trailing  ", "", "last"}},
      // CR LF split across two reads of the file is still one line end.
      {std::string(65535, 'a') + "\r\nb", {std::string(kMaxStoredLine, 'a'), "b"}},
      {std::string("x\0y\x1b[31m\x07\x9b\xff\r\n", 13),
       {std::string("x\0y\x1b[31m\x07\x9b\xff", 11)}},
  };
  for (const Case& c : cases) {
    Write("HELP.TXT", c.bytes);
    const TextFileLines got = LoadTextFile(dir_, "HELP.TXT", 65);
    EXPECT_EQ(got.lineCount, static_cast<int>(c.lines.size())) << testing::PrintToString(c.bytes);
    EXPECT_EQ(got.lines, c.lines);
  }
}

TEST_F(TextFileTest, MissingFileDirectoryAndOtherNames) {
  EXPECT_EQ(LoadTextFile(dir_, "HELP.TXT", 65).lineCount, 0);
  fs::create_directory(dir_ / "HELP.TXT");
  EXPECT_EQ(LoadTextFile(dir_, "HELP.TXT", 65).lineCount, 0);
  // The name matches letter case aside, and the file is read under its own.
  Write("help.txt", "one\r\ntwo\r\n");
  // Until here both entries exist; the empty directory must go, or it would still hold the exact
  // name.
  fs::remove(dir_ / "HELP.TXT");
  const TextFileLines got = LoadTextFile(dir_, "HELP.TXT", 65);
  EXPECT_EQ(got.lineCount, 2);
  EXPECT_EQ(got.lines[1], "two");
  EXPECT_EQ(LoadTextFile(dir_, "", 65).lineCount, 0);
  EXPECT_EQ(LoadTextFile(dir_ / "nowhere", "HELP.TXT", 65).lineCount, 0);
}

TEST_F(TextFileTest, PipeUnderTheNameIsNotRead) {
  // Opening a pipe for reading normally blocks until a writer comes, and none does here, so a
  // loader that opened it that way would hang the test.
  ASSERT_EQ(::mkfifo((dir_ / "HELP.TXT").c_str(), 0600), 0);
  EXPECT_EQ(LoadTextFile(dir_, "HELP.TXT", 65).lineCount, 0);
}

TEST_F(TextFileTest, TableLimitCutsTheFile) {
  struct Case {
    std::string bytes;
    int maxLines;
    int lineCount;
  };
  // A cut shows as a negative count: 66 lines with room for 65 give -65, and one empty line past
  // the 65th is enough. A last line without its line end still counts. With room for 0 the count
  // is 0, since zero has no sign to tell a cut.
  const Case cases[] = {
      {NumberedLines(65), 65, 65},
      {NumberedLines(65, "\n").substr(0, NumberedLines(65, "\n").size() - 1), 65, 65},
      {NumberedLines(66), 65, -65},
      {NumberedLines(65) + "\r\n", 65, -65},
      {NumberedLines(2000), 65, -65},
      {NumberedLines(3), 1, -1},
      {NumberedLines(1), 1, 1},
      {NumberedLines(3), 0, 0},
  };
  for (const Case& c : cases) {
    Write("HELP.TXT", c.bytes);
    const TextFileLines got = LoadTextFile(dir_, "HELP.TXT", c.maxLines);
    EXPECT_EQ(got.lineCount, c.lineCount) << c.maxLines << " " << c.bytes.size();
    EXPECT_EQ(got.lines.size(), static_cast<std::size_t>(std::abs(c.lineCount)));
    if (c.lineCount != 0) {
      EXPECT_EQ(got.lines[0], "Help line 01");
    }
  }
}

// Long lines, NUL bytes and a file that is not text: every stored line stays
// bounded and the count stays within the table.
TEST_F(TextFileTest, LongLinesAndBinaryStayBounded) {
  Write("HELP.TXT", std::string(5000, 'x') + "\r\nnext\r\n" + std::string(100000, '\0'));
  TextFileLines got = LoadTextFile(dir_, "HELP.TXT", 65);
  EXPECT_EQ(got.lineCount, 3);
  EXPECT_EQ(got.lines[0], std::string(kMaxStoredLine, 'x'));
  EXPECT_EQ(got.lines[1], "next");
  EXPECT_EQ(got.lines[2], std::string(kMaxStoredLine, '\0'));

  // The generator's output for a given seed is fixed by the C++ standard, so each run gets the
  // same bytes. About one byte in 128 is CR or LF, some 8,000 in a mebibyte, far more than 65
  // lines.
  std::mt19937 random(1991);
  std::string binary(1 << 20, '\0');
  for (char& b : binary) b = static_cast<char>(random() & 0xFF);
  Write("HELP.TXT", binary);
  got = LoadTextFile(dir_, "HELP.TXT", 65);
  EXPECT_EQ(got.lineCount, -65);
  for (const std::string& line : got.lines) EXPECT_LE(line.size(), kMaxStoredLine);
}

// The help window's call: rows 5-18, columns 6-76.
std::int16_t ViewHelp(Rig& rig, const fs::path& dir, int rows, int maxLines = 65) {
  // A line width of 67 puts the text in columns 7 to 73, the scroll bar in 75 and the frame's
  // right side in 76.
  const ScrollTextOptions window{
      .origin = {5, 6},
      .colours = {.text = kBlack, .frame = kRed, .background = kLightGrey},
      .box = {.shadow = true},
      .lineWidth = 67,
      .title = "[ Help and Information ]",
  };
  return ViewTextFile(rig.m, dir, "HELP.TXT", maxLines, window, rows);
}

TEST_F(TextFileTest, CutFileShowsAsterisksOnItsLastRow) {
  Write("HELP.TXT", NumberedLines(66));
  Rig rig;
  rig.host.PushKeys("{End}{Esc}");
  std::int16_t rows = 12;
  EXPECT_EQ(ViewHelp(rig, dir_, rows), -65);
  // The last page: lines 54 to 64, then the asterisk row.
  EXPECT_EQ(test::Text(rig.screen(), 6, 7, 18), "Help line 54");
  EXPECT_EQ(test::Text(rig.screen(), 16, 7, 18), "Help line 64");
  EXPECT_EQ(test::Text(rig.screen(), 17, 7, 73), std::string(67, '*'));
  EXPECT_EQ(rig.screen().Char(17, 75), 24);
  EXPECT_EQ(rig.host.Tones().size(), 0u);
}

TEST_F(TextFileTest, SixtyFiveLinesShowWhole) {
  Write("HELP.TXT", NumberedLines(65));
  Rig rig;
  rig.host.PushKeys("{End}{Esc}");
  std::int16_t rows = 12;
  EXPECT_EQ(ViewHelp(rig, dir_, rows), 65);
  EXPECT_EQ(test::Text(rig.screen(), 17, 7, 18), "Help line 65");
}

TEST_F(TextFileTest, ShortFileShrinksTheWindow) {
  Write("HELP.TXT", "First\r\n" + std::string(80, 'L') + "\r\n\r\n" + "  x  \r\nEnd");
  Rig rig;
  test::FillScreen(rig.screen(), '.', 0x17);
  rig.host.PushKeys("{Down}{Esc}");
  std::int16_t rows = 12;
  EXPECT_EQ(ViewHelp(rig, dir_, rows), 5);  // in a window of five rows
  // The 80 letters L are cut to the window's 67 columns, and the frame closes at row 11 instead of
  // 18. The shadow falls to the left and below: column 5 from row 6 on, and row 12.
  EXPECT_EQ(test::Rows(rig.screen(), 4, 13), R"(
................................................................................
.....╔══[ Help and Information ]═════════════════════════════════════════╦═╗....
.... ║First                                                              ║↓║....
.... ║LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL║ ║....
.... ║                                                                   ║ ║....
.... ║  x                                                                ║ ║....
.... ║End                                                                ║ ║....
.... ╚═══════════════════════════════════════════════════════════════════╩═╝....
....                                                                      ......
................................................................................)");
  // An attribute holds the background in its high four bits and the text colour in the low four:
  // 0x70 is black on light grey, 0x74 red on light grey.
  EXPECT_EQ(test::UniformAttr(rig.screen(), 6, 7, 10, 73), 0x70);
  EXPECT_EQ(test::UniformAttr(rig.screen(), 5, 6, 5, 76), 0x74);
  EXPECT_EQ(rig.host.Tones().size(), 3u);
}

TEST_F(TextFileTest, ScreenHoldsTheBytesAsRead) {
  // The explicit length 8 is needed because the literal holds a NUL, at which a plain conversion
  // to a string would stop.
  Write("HELP.TXT", std::string("a\0\x1b[2J\x07\x9b", 8) + "\r\n");
  Rig rig;
  rig.host.PushKeys("{Esc}");
  std::int16_t rows = 12;
  EXPECT_EQ(ViewHelp(rig, dir_, rows), 1);
  const std::string want("a\0\x1b[2J\x07\x9b", 8);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(rig.screen().Char(6, 7 + i), static_cast<std::uint8_t>(want[i])) << i;
  }
  EXPECT_EQ(rig.screen().Char(6, 15), ' ');
}

// A line count of 0 or -1 (a one-line table and a longer file) draws nothing.
TEST_F(TextFileTest, MissingEmptyOrCutToNoLineDrawsNothing) {
  struct Case {
    const char* bytes;  // null: no file
    int maxLines;
    int lineCount;
  };
  const Case cases[] = {{nullptr, 65, 0}, {"", 65, 0}, {"one\r\ntwo\r\n", 1, -1}};
  for (const Case& c : cases) {
    fs::remove(dir_ / "HELP.TXT");
    if (c.bytes) Write("HELP.TXT", c.bytes);
    Rig rig;
    test::PatternScreen(rig.screen());
    // A copy taken before the call, so that comparing the whole screen memory afterwards catches a
    // single changed cell.
    const TextScreen before = rig.screen();
    std::int16_t rows = 12;
    EXPECT_EQ(ViewHelp(rig, dir_, rows, c.maxLines), c.lineCount);
    EXPECT_EQ(rig.screen().Memory().bytes, before.Memory().bytes) << c.lineCount;
    EXPECT_EQ(rig.host.Presents(), 0) << c.lineCount;
  }
}

}  // namespace
}  // namespace vantrel
