#include "biosutil/biosutil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "testing/headless_platform.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// A private folder with a few entries, removed afterwards.
class Folder : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("biosutil_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
            std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "inner");
    fs::create_directories(dir_ / "Sub.Dir");
    Touch(dir_ / "ROOK.IDX");
    Touch(dir_ / "readme.txt");
    Touch(dir_ / ".hidden");
    Touch(dir_ / "inner" / "DEEP.DAT");
  }
  void TearDown() override { fs::remove_all(dir_); }
  static void Touch(const fs::path& p) { std::ofstream(p) << "x"; }
  fs::path dir_;
};

TEST_F(Folder, FileExistsMatchesNamesAndPatternsInTheFolderOnly) {
  struct Case {
    const char* name;
    std::int16_t found;
  };
  const Case cases[] = {
      {"ROOK.IDX", 1},
      {"rook.idx", 1},
      {"Rook.Idx", 1},
      {"README.TXT", 1},
      {"*.TXT", 1},
      {"*.txt", 1},
      {"R??K.IDX", 1},
      {"R?K.IDX", 0},
      {"*", 1},
      {"ROOK.*", 1},
      {"*.DAT", 0},
      {"ROOK.DAT", 0},
      {".hidden", 1},
      {"sub.dir", 1},
      {"INNER", 1},
      {"YEAR.DAT", 0},
      {"ROOK.IDXX", 0},
      {"ROOK.ID", 0},
      {"ROOK.ID?", 1},
      {"ROOK.IDX?", 0},
      // Nothing outside the folder's own entries is ever reached.
      {"inner/DEEP.DAT", 0},
      {"inner\\DEEP.DAT", 0},
      {"..", 0},
      {".", 0},
      {"../biosutil_x", 0},
      {"/etc/passwd", 0},
      {"*/DEEP.DAT", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(FileExists(dir_, c.name), c.found) << c.name;
}

TEST_F(Folder, EmptyNameIsNotFoundWithoutLookingAtTheFolder) {
  EXPECT_EQ(FileExists(dir_ / "no such folder", ""), 0);
  EXPECT_EQ(FileExists(dir_, ""), 0);
  EXPECT_EQ(FileExists(dir_ / "no such folder", "ROOK.IDX"), 0);
}

TEST_F(Folder, FindFirstNamesTheMatch) {
  std::string match;
  EXPECT_EQ(FindFirst(dir_, "rook.IDX", 63, &match), 0);
  EXPECT_EQ(match, "ROOK.IDX");
  EXPECT_EQ(FindFirst(dir_, "NONE", 63, &match), 1);
  EXPECT_EQ(match, "ROOK.IDX");  // untouched on failure
}

TEST_F(Folder, FindFirstPrefersTheExactSpellingThenByteOrder) {
  Touch(dir_ / "rook.idx");
  std::string match;
  EXPECT_EQ(FindFirst(dir_, "rook.idx", 63, &match), 0);
  EXPECT_EQ(match, "rook.idx");
  EXPECT_EQ(FindFirst(dir_, "ROOK.IDX", 63, &match), 0);
  EXPECT_EQ(match, "ROOK.IDX");
  EXPECT_EQ(FindFirst(dir_, "Rook.Idx", 63, &match), 0);
  EXPECT_EQ(match, "ROOK.IDX");
}

TEST_F(Folder, FindFirstAttributesSelectHiddenFilesAndDirectories) {
  EXPECT_EQ(FindFirst(dir_, ".hidden", 0), 1);
  EXPECT_EQ(FindFirst(dir_, ".hidden", 2), 0);
  EXPECT_EQ(FindFirst(dir_, "INNER", 0), 1);
  EXPECT_EQ(FindFirst(dir_, "INNER", 16), 0);
  EXPECT_EQ(FindFirst(dir_, "ROOK.IDX", 0), 0);
}

TEST(PrinterReady, NeedsSelectedAndNotBusy) {
  struct Case {
    std::uint8_t status;
    std::int16_t ready;
  };
  const Case cases[] = {{0x90, 1}, {0xB0, 1}, {0xFF, 1}, {0x10, 0},
                        {0x80, 0}, {0x00, 0}, {0x6F, 0}};
  for (const Case& c : cases) {
    HeadlessPlatform host;
    host.SetPrinterStatus(1, c.status);
    EXPECT_EQ(PrinterReady(host, 1), c.ready) << int(c.status);
  }
}

TEST(PrinterReady, AsksTheSecondPrinterForPrinterTwo) {
  HeadlessPlatform host;
  host.SetPrinterStatus(1, 0x00);
  host.SetPrinterStatus(2, 0x90);
  EXPECT_EQ(PrinterReady(host, 1), 0);
  EXPECT_EQ(PrinterReady(host, 2), 1);
}

TEST(BitHelpers, TestBit) {
  struct Case {
    std::int16_t value, bit, before, after;
  };
  const Case cases[] = {
      {-32768, 15, 0, 1}, {-32768, 14, 1, 0}, {5, 0, 0, 1},   {5, 1, 1, 0},
      {5, 2, 0, 1},       {-1, 16, 7, 7},     {-1, -1, 7, 7}, {0, 0, 7, 0},
  };
  for (const Case& c : cases) {
    std::int16_t r = c.before;
    TestBit(c.value, c.bit, r);
    EXPECT_EQ(r, c.after) << c.value << " bit " << c.bit;
  }
}

TEST(BitHelpers, SplitWord) {
  struct Case {
    std::int16_t value, high, low;
  };
  const Case cases[] = {
      {-1, 255, 255}, {300, 1, 44}, {0, 0, 0}, {-32768, 128, 0}, {0x7F01, 127, 1}};
  for (const Case& c : cases) {
    std::int16_t h = -5, l = -5;
    SplitWord(c.value, h, l);
    EXPECT_EQ(h, c.high) << c.value;
    EXPECT_EQ(l, c.low) << c.value;
  }
}

TEST(BitHelpers, WordToBitsAndBack) {
  EXPECT_EQ(WordToBits(5), "0000000000000101");
  EXPECT_EQ(WordToBits(-1), "1111111111111111");
  EXPECT_EQ(WordToBits(-32768), "1000000000000000");
  struct Case {
    const char* text;
    std::int16_t value;
  };
  const Case cases[] = {
      {"101", 5},
      {"1000000000000000", -32768},
      {"1111111111111111", -1},
      {"", 0},
      {"1x1", 5},                     // anything but "1" is 0
      {"11000000000000000", -32768},  // only the last 16 count
      {"  1 1", 5},
  };
  for (const Case& c : cases) EXPECT_EQ(BitsToWord(c.text), c.value) << c.text;
  for (int v = -32768; v <= 32767; v += 997)
    EXPECT_EQ(BitsToWord(WordToBits(static_cast<std::int16_t>(v))), v);
}

}  // namespace
}  // namespace vantrel
