/*
 * Checks the file search by name or pattern against a small folder made for each test, and the
 * printer check against a headless platform whose status bytes the tests set. The search has to
 * ignore case, stay within the folder's own entries and choose predictably between names that
 * differ only in case.
 */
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
  // The test's name and the process id keep tests running side by side apart. The folder is
  // emptied first, as a process id can come round again after a run that left its files behind.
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

TEST_F(Folder, FindFirstMatchesNamesAndPatternsInTheFolderOnly) {
  struct Case {
    const char* name;
    bool found;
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
  for (const Case& c : cases) EXPECT_EQ(FindFirst(dir_, c.name).has_value(), c.found) << c.name;
}

TEST_F(Folder, EmptyNameIsNotFound) {
  EXPECT_FALSE(FindFirst(dir_ / "no such folder", ""));
  EXPECT_FALSE(FindFirst(dir_, ""));
  EXPECT_FALSE(FindFirst(dir_ / "no such folder", "ROOK.IDX"));
}

TEST_F(Folder, FindFirstNamesTheMatch) {
  EXPECT_EQ(FindFirst(dir_, "rook.IDX"), "ROOK.IDX");
  EXPECT_EQ(FindFirst(dir_, "NONE"), std::nullopt);
}

// Needs a file system that tells case apart, so that both spellings exist. "Rook.Idx" equals
// neither of them, and "R" (0x52) sorts before "r" (0x72), so ROOK.IDX is chosen.
TEST_F(Folder, FindFirstPrefersTheExactSpellingThenByteOrder) {
  Touch(dir_ / "rook.idx");
  EXPECT_EQ(FindFirst(dir_, "rook.idx"), "rook.idx");
  EXPECT_EQ(FindFirst(dir_, "ROOK.IDX"), "ROOK.IDX");
  EXPECT_EQ(FindFirst(dir_, "Rook.Idx"), "ROOK.IDX");
}

TEST(PrinterReady, NeedsSelectedAndNotBusy) {
  struct Case {
    std::uint8_t status;
    bool ready;
  };
  // Ready needs both 0x80 (not busy) and 0x10 (selected). 0xB0 has both and is ready in spite of
  // its extra 0x20, while 0x10 and 0x80 alone each lack the other.
  const Case cases[] = {{0x90, true},  {0xB0, true},  {0xFF, true}, {0x10, false},
                        {0x80, false}, {0x00, false}, {0x6F, false}};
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
  EXPECT_FALSE(PrinterReady(host, 1));
  EXPECT_TRUE(PrinterReady(host, 2));
}

}  // namespace
}  // namespace vantrel
