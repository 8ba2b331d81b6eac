// The bundled sample database: it builds, reads back as its checklist, fits
// the program's tables and shows the paths the screens have.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "cardfile/cardmfg.h"
#include "cardfile/records.h"
#include "cardfile/text_forms.h"
#include "check.h"
#include "database.h"
#include "database_files.h"
#include "dump.h"
#include "support/fixture_db.h"

namespace vantrel::rookdb {
namespace {

namespace fs = std::filesystem;

// Opened in binary so that CR LF pairs arrive unchanged, as Lines needs them. A file that cannot
// be opened gives an empty string and no error, so callers must check what they get.
std::string ReadSource(const std::string& name) {
  std::ifstream in(fs::path(VANTREL_SOURCE_DIR) / "data" / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Builds the sample afresh into its own temporary folder for each test, so one test cannot disturb
// the next. A failed build ends SetUp with a fatal failure and the test body is skipped, so db_ is
// filled whenever a body runs.
class SampleDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    checklist_ = ReadSource("sample.csv");
    BuildOutcome built = BuildFromChecklist(checklist_, dir_.path());
    ASSERT_TRUE(built.db) << (built.errors.empty() ? "" : built.errors.front().message);
    db_ = std::move(*built.db);
  }
  std::string checklist_;
  test::TempDir dir_;
  Database db_;
};

TEST_F(SampleDatabase, DumpGivesTheChecklistBack) {
  const DatabaseFiles files = ReadDatabaseFiles(dir_.path());
  EXPECT_TRUE(CheckDatabase(files).empty());
  // Holds only while sample.csv is written exactly as dump writes it: same row order, header,
  // quoting and line ends.
  EXPECT_EQ(DumpDatabase(files).csv, checklist_);
}

TEST_F(SampleDatabase, LoadingFillsTheProgressBar) {
  // Each table is divided on its own and rounded down: 389 entries give no step and 390 give one,
  // so the two remainders are not added together.
  const std::size_t steps = db_.index.size() / 390 + db_.years.size() / 390;
  EXPECT_GE(steps, 27u) << db_.index.size() << " index entries, " << db_.years.size()
                        << " year entries";
}

TEST_F(SampleDatabase, ShowsTheNameSearchPaths) {
  std::map<std::string, int> prefixes;
  for (const auto& entry : db_.index) {
    std::string prefix = entry.nameKey.substr(0, 3);
    for (auto& c : prefix) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    ++prefixes[prefix];
  }
  int largest = 0;
  bool single = false;
  for (const auto& [prefix, count] : prefixes) {
    largest = std::max(largest, count);
    single = single || count == 1;
  }
  EXPECT_TRUE(single);
  EXPECT_GT(largest, 13);
  EXPECT_LE(largest, kMatchCapacity);

  bool longName = false;
  bool accented = false;
  for (const auto& p : db_.players) {
    longName = longName || PlayerName(p).size() > 24;
    // A char may be signed, in which case the code page byte 0xA4 reads as -92; the cast makes it
    // 164.
    for (char c : p.lastName) accented = accented || static_cast<unsigned char>(c) >= 128;
  }
  EXPECT_TRUE(longName);
  EXPECT_TRUE(accented);
}

TEST_F(SampleDatabase, ShowsTheYearSearchPaths) {
  std::map<std::pair<int, int>, int> perSetYear;
  std::set<int> sets;
  for (const auto& e : db_.years) {
    ++perSetYear[{e.year, e.setNumber}];
    sets.insert(e.setNumber);
  }
  EXPECT_EQ(sets.size(), 12u);
  bool shortList = false;
  bool longList = false;
  for (const auto& [key, count] : perSetYear) {
    EXPECT_LE(count, kMatchCapacity) << key.first << " set " << key.second;
    shortList = shortList || count <= 16;
    longList = longList || count > 16;
  }
  EXPECT_TRUE(shortList);
  EXPECT_TRUE(longList);
  for (const auto& pair : db_.cardMfg) EXPECT_GE(pair.setCodes.size(), 2u) << pair.yearText;
  EXPECT_EQ(db_.cardMfg.back().setCodes, "123456789ABC");
}

// Splits at CR LF alone, so a bare LF stays inside its line for the caller to find. A closing CR
// LF adds no empty last line, and an unfinished last line comes back with a note in it.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = text.find("\r\n", pos);
    if (end == std::string::npos) {
      lines.push_back(text.substr(pos) + " (no CR LF)");
      break;
    }
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

TEST(SampleTexts, FitTheirWindowAndPage) {
  struct Case {
    const char* file;
    std::size_t maxLines, maxWidth;
  };
  for (const Case& c : {Case{"HELP.TXT", 65, 67}, Case{"INVOICE.TXT", 60, 79}}) {
    const std::string text = ReadSource(c.file);
    const auto lines = Lines(text);
    // Fails for a file that could not be read, which would pass the limits below with no lines at
    // all.
    EXPECT_GT(lines.size(), 10u) << c.file;
    EXPECT_LE(lines.size(), c.maxLines) << c.file;
    for (const auto& line : lines) {
      EXPECT_LE(line.size(), c.maxWidth) << c.file << ": " << line;
      EXPECT_EQ(line.find('\n'), std::string::npos) << c.file << ": a bare LF";
      for (char ch : line) {
        EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << c.file << ": byte " << int(ch) << " in " << line;
      }
    }
  }
}

}  // namespace
}  // namespace vantrel::rookdb
