#include "cards/database.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "cards/card_context.h"
#include "cards/queries.h"
#include "database_files.h"
#include "shell/database_faults.h"
#include "shell/program.h"
#include "shell/record_files.h"
#include "support/fixture_db.h"
#include "support/screen_text.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using test::Rig;
using test::TempDir;
using test::WriteBytes;
using test::WriteRecordFiles;

TextScreen LastShown(const HeadlessPlatform& host) {
  TextScreen s;
  s.Memory() = host.Frames().back().display;
  return s;
}

// Refuses `fault` and ends the run, as the shell does; the exit status.
int RefuseAndExit(Machine& m, const DataFileFault& fault) {
  RefuseDataFile(m, fault);
  return ExitToDos(m);
}

TEST(OpenDataFiles, OpensAllFourUnderAnyLetterCase) {
  TempDir dir;
  WriteRecordFiles(dir, 3, 2, 5);
  fs::rename(dir / "ROOK.DAT", dir / "rook.dat");
  fs::rename(dir / "CARDMFG.DAT", dir / "CardMfg.Dat");
  DataFiles files;
  EXPECT_EQ(OpenDataFiles(dir, files), std::nullopt);
  EXPECT_TRUE(files.IsOpen(DataFile::kIndex) && files.IsOpen(DataFile::kPlayers) &&
              files.IsOpen(DataFile::kYears) && files.IsOpen(DataFile::kCardMfg));
  EXPECT_EQ(files.Length(DataFile::kIndex), 32u);
  EXPECT_EQ(files.Length(DataFile::kPlayers), 3u * 76);
  EXPECT_EQ(files.Length(DataFile::kYears), 40u);
  EXPECT_EQ(files.PlayerCount(), 3);
  files.CloseAll();
  EXPECT_FALSE(files.AnyOpen());
}

// rookdb check validates the file the program opens when a folder holds one
// data file under several spellings: the exact one first, then the first in
// byte order.
TEST(OpenDataFiles, OpensTheSpellingThatRookdbChecks) {
  struct Case {
    std::vector<std::string> spellings;  // ROOK.DAT under each, n + 1 records
    std::size_t chosen;
  };
  const Case cases[] = {
      {{"ROOK.DAT", "rook.dat"}, 0},
      {{"rook.dat", "ROOK.DAT"}, 1},
      {{"rook.dat", "RoOk.DaT"}, 1},
      {{"Rook.Dat", "rook.dat", "rOOK.dat"}, 0},
  };
  for (const Case& c : cases) {
    TempDir dir;
    WriteRecordFiles(dir, 1, 1, 1);
    fs::remove(dir / "ROOK.DAT");
    for (std::size_t i = 0; i < c.spellings.size(); ++i)
      WriteBytes(dir / c.spellings[i], test::PlayerFile(static_cast<int>(i) + 1));
    const std::uintmax_t chosen = (c.chosen + 1) * kPlayerRecordSize;
    DataFiles files;
    ASSERT_EQ(OpenDataFiles(dir, files), std::nullopt);
    EXPECT_EQ(files.Length(DataFile::kPlayers), chosen) << c.spellings[c.chosen];
    const auto checked = rookdb::ReadDatabaseFiles(dir).players;
    ASSERT_TRUE(checked);
    EXPECT_EQ(checked->size(), chosen) << c.spellings[c.chosen];
  }
}

TEST(OpenDataFiles, MissingFileIsNamedAndEndsTheProgramAfterAKey) {
  for (std::string_view missing : {kIndexFile, kPlayerFile, kYearFile, kCardMfgFile}) {
    TempDir dir;
    WriteRecordFiles(dir, 1, 1, 1);
    fs::remove(dir / missing);
    Rig rig;
    rig.host.RecordFrames(true);
    rig.host.PushKeys("xy");
    DataFiles files;
    const auto fault = OpenDataFiles(dir, files);
    ASSERT_TRUE(fault) << missing;
    EXPECT_EQ(*fault, (DataFileFault{std::string(missing), true, {}}));
    EXPECT_EQ(RefuseAndExit(rig.m, *fault), 0) << missing;
    const TextScreen box = LastShown(rig.host);
    const std::string line10 = std::string(missing) + " file. This file should be located";
    const int start = 40 - static_cast<int>(line10.size()) / 2;  // centred
    EXPECT_EQ(test::Text(box, 10, start, start + static_cast<int>(line10.size()) - 1), line10);
    EXPECT_EQ(test::Text(box, 13, 26, 53), "Press any key to Exit to DOS");
    EXPECT_EQ(rig.host.KeysLeft(), 1u) << missing;
    // The files before the missing one were opened and stay so until the end.
    EXPECT_EQ(files.IsOpen(DataFile::kIndex), missing != kIndexFile);
    EXPECT_EQ(files.IsOpen(DataFile::kCardMfg), false);
    EXPECT_EQ(test::UniformAttr(rig.screen(), 1, 1, 25, 80), 0x07);  // cleared on the way out
  }
}

// The box of a refused file, rows 8 to 14 as shown while it waits for a key.
std::string RefusalBox(const fs::path& dir) {
  Rig rig;
  rig.host.RecordFrames(true);
  rig.host.PushKeys(" ");
  DataFiles files;
  ProgressState progress;
  std::optional<DataFileFault> fault = OpenDataFiles(dir, files);
  if (!fault) {
    const OrFault<CardTables> loaded = LoadDatabase(files, progress, AdvanceProgress);
    if (!loaded) fault = loaded.Fault();
  }
  // Nothing half read is kept: a load that fails gives no tables.
  if (!fault) return "no fault";
  EXPECT_EQ(RefuseAndExit(rig.m, *fault), 0);
  EXPECT_EQ(rig.host.KeysLeft(), 0u);
  if (rig.host.Frames().empty()) return "no box";
  return test::Rows(LastShown(rig.host), 8, 14);
}

TEST(LoadDatabase, RefusesDamagedFilesByNameAndReason) {
  struct Case {
    const char* what;
    void (*damage)(const fs::path& dir);
    const char* box;
  };
  const Case cases[] = {
      {"partial index record",
       [](const fs::path& d) {
         WriteBytes(d / "ROOK.IDX", test::IndexFile({{"Player", 1}}) + "123456789");
       },
       R"(
             ╔══[ File Error! ]═════════════════════════════════╗
             ║    This program cannot use the ROOK.IDX file.    ║
             ║    Its length is not a whole number of 16-byte   ║
             ║           records: the file is damaged.          ║
             ║                                                  ║
             ║           Press any key to Exit to DOS           ║
             ╚══════════════════════════════════════════════════╝)"},
      {"partial year record",
       [](const fs::path& d) {
         WriteBytes(d / "YEAR.DAT", test::YearFile({{1985, 1, 4, 1}}) + "1");
       },
       R"(
             ╔══[ File Error! ]═════════════════════════════════╗
             ║    This program cannot use the YEAR.DAT file.    ║
             ║    Its length is not a whole number of 8-byte    ║
             ║           records: the file is damaged.          ║
             ║                                                  ║
             ║           Press any key to Exit to DOS           ║
             ╚══════════════════════════════════════════════════╝)"},
      {"partial player record",
       [](const fs::path& d) { WriteBytes(d / "ROOK.DAT", test::PlayerFile(2) + "x"); },
       R"(
             ╔══[ File Error! ]═════════════════════════════════╗
             ║    This program cannot use the ROOK.DAT file.    ║
             ║    Its length is not a whole number of 76-byte   ║
             ║           records: the file is damaged.          ║
             ║                                                  ║
             ║           Press any key to Exit to DOS           ║
             ╚══════════════════════════════════════════════════╝)"},
      {"index over capacity",
       [](const fs::path& d) {
         WriteBytes(d / "ROOK.IDX", test::IndexFile(std::vector<IndexEntry>(5001, {"Player", 1})));
       },
       R"(
             ╔══[ File Error! ]═════════════════════════════════╗
             ║    This program cannot use the ROOK.IDX file.    ║
             ║      It holds 5001 entries, but this program     ║
             ║              can hold at most 5000.              ║
             ║                                                  ║
             ║           Press any key to Exit to DOS           ║
             ╚══════════════════════════════════════════════════╝)"},
      {"year table over capacity",
       [](const fs::path& d) {
         WriteBytes(d / "YEAR.DAT", test::YearFile(std::vector<YearEntry>(10001, {1985, 1, 4, 1})));
       },
       R"(
             ╔══[ File Error! ]═════════════════════════════════╗
             ║    This program cannot use the YEAR.DAT file.    ║
             ║     It holds 10001 entries, but this program     ║
             ║              can hold at most 10000.             ║
             ║                                                  ║
             ║           Press any key to Exit to DOS           ║
             ╚══════════════════════════════════════════════════╝)"},
      {"index names a player beyond ROOK.DAT",
       [](const fs::path& d) {
         WriteBytes(d / "ROOK.IDX", test::IndexFile({{"Player", 1}, {"Player", 2}, {"Player", 3}}));
       },
       R"(
             ╔══[ File Error! ]═════════════════════════════════╗
             ║    This program cannot use the ROOK.IDX file.    ║
             ║          Entry 3 names player record 3,          ║
             ║        but ROOK.DAT holds records 1 to 2.        ║
             ║                                                  ║
             ║           Press any key to Exit to DOS           ║
             ╚══════════════════════════════════════════════════╝)"},
      {"year entry names player 0",
       [](const fs::path& d) {
         WriteBytes(d / "YEAR.DAT", test::YearFile({{1985, 1, 4, 1}, {1985, 0, 4, 2}}));
       },
       R"(
             ╔══[ File Error! ]═════════════════════════════════╗
             ║    This program cannot use the YEAR.DAT file.    ║
             ║          Entry 2 names player record 0,          ║
             ║        but ROOK.DAT holds records 1 to 2.        ║
             ║                                                  ║
             ║           Press any key to Exit to DOS           ║
             ╚══════════════════════════════════════════════════╝)"},
      {"empty ROOK.DAT under an index", [](const fs::path& d) { WriteBytes(d / "ROOK.DAT", ""); },
       R"(
             ╔══[ File Error! ]═════════════════════════════════╗
             ║    This program cannot use the ROOK.IDX file.    ║
             ║          Entry 1 names player record 1,          ║
             ║          but ROOK.DAT holds no records.          ║
             ║                                                  ║
             ║           Press any key to Exit to DOS           ║
             ╚══════════════════════════════════════════════════╝)"},
      {"a folder named YEAR.DAT",
       [](const fs::path& d) {
         fs::remove(d / "YEAR.DAT");
         fs::create_directory(d / "year.dat");
       },
       R"(
             ╔══[ File Error! ]═════════════════════════════════╗
             ║    This program cannot use the YEAR.DAT file.    ║
             ║ It cannot be opened: it is a folder, not a file. ║
             ║                                                  ║
             ║                                                  ║
             ║           Press any key to Exit to DOS           ║
             ╚══════════════════════════════════════════════════╝)"},
      {"a pipe named CARDMFG.DAT",
       [](const fs::path& d) {
         fs::remove(d / "CARDMFG.DAT");
         ASSERT_EQ(::mkfifo((d / "CARDMFG.DAT").c_str(), 0600), 0);
       },
       R"(
             ╔══[ File Error! ]═════════════════════════════════╗
             ║   This program cannot use the CARDMFG.DAT file.  ║
             ║   It cannot be opened: it is not a plain file.   ║
             ║                                                  ║
             ║                                                  ║
             ║           Press any key to Exit to DOS           ║
             ╚══════════════════════════════════════════════════╝)"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    WriteRecordFiles(dir, 2, 2, 2);
    c.damage(dir);
    EXPECT_EQ(RefusalBox(dir), c.box) << c.what;
  }
}

TEST(LoadDatabase, RefusesAFileItMayNotRead) {
  if (::geteuid() == 0) GTEST_SKIP() << "file permissions do not bind root";
  TempDir dir;
  WriteRecordFiles(dir, 2, 2, 2);
  fs::permissions(dir / "ROOK.DAT", fs::perms::none);
  EXPECT_EQ(RefusalBox(dir), R"(
             ╔══[ File Error! ]═════════════════════════════════╗
             ║    This program cannot use the ROOK.DAT file.    ║
             ║               It cannot be opened:               ║
             ║                Permission denied.                ║
             ║                                                  ║
             ║           Press any key to Exit to DOS           ║
             ╚══════════════════════════════════════════════════╝)");
}

// A link that leads to itself stands for an entry the system will not read,
// even for root.
void LoopLink(const fs::path& path) { fs::create_symlink(path.filename(), path); }

TEST(LoadDatabase, RefusesAFileOrFolderItCannotReadWithTheReason) {
  {
    TempDir dir;
    WriteRecordFiles(dir, 2, 2, 2);
    fs::remove(dir / "ROOK.DAT");
    LoopLink(dir / "ROOK.DAT");
    EXPECT_EQ(RefusalBox(dir), R"(
             ╔══[ File Error! ]═════════════════════════════════╗
             ║    This program cannot use the ROOK.DAT file.    ║
             ║               It cannot be opened:               ║
             ║        Too many levels of symbolic links.        ║
             ║                                                  ║
             ║           Press any key to Exit to DOS           ║
             ╚══════════════════════════════════════════════════╝)");
  }
  // The folder itself: the first file looked for is named.
  struct Case {
    const char* what;
    std::function<fs::path(const fs::path&)> folder;
    const char* reason;
  };
  std::vector<Case> cases = {
      {"a folder that is a loop",
       [](const fs::path& d) {
         LoopLink(d / "db");
         return d / "db";
       },
       "        Too many levels of symbolic links.        "},
  };
  if (::geteuid() != 0) {
    cases.push_back({"a folder it may not list",
                     [](const fs::path& d) {
                       WriteRecordFiles(d, 2, 2, 2);
                       fs::permissions(d, fs::perms::owner_exec);
                       return d;
                     },
                     "                Permission denied.                "});
  }
  for (const Case& c : cases) {
    TempDir dir;
    const fs::path folder = c.folder(dir);
    EXPECT_EQ(RefusalBox(folder), std::string(R"(
             ╔══[ File Error! ]═════════════════════════════════╗
             ║    This program cannot use the ROOK.IDX file.    ║
             ║    The folder it should be in cannot be read:    ║
             ║)") + c.reason + R"(║
             ║                                                  ║
             ║           Press any key to Exit to DOS           ║
             ╚══════════════════════════════════════════════════╝)")
        << c.what;
    fs::permissions(dir, fs::perms::owner_all);
  }
}

TEST(LoadDatabase, CountsRecordsAndStepsAtEvery390th) {
  TempDir dir;
  WriteRecordFiles(dir, 7, 2000, 6000);
  Rig rig;
  DataFiles files;
  ProgressState progress;
  std::vector<std::pair<int, int>> steps;  // (threshold, column) at each call
  ASSERT_EQ(OpenDataFiles(dir, files), std::nullopt);
  const OrFault<CardTables> tables = LoadDatabase(files, progress, [&](ProgressState& p) {
    steps.push_back({p.progressThreshold, p.progressColumn});
    AdvanceProgress(p);
  });
  ASSERT_TRUE(tables);
  EXPECT_EQ(tables->NameIndex().size(), 2000u);
  EXPECT_EQ(tables->YearTable().size(), 6000u);
  EXPECT_EQ(tables->NameIndex()[1999].playerRecNo, 2000 % 7);
  EXPECT_EQ(tables->YearTable()[5999].cardNo, 6000);
  EXPECT_EQ(tables->YearTable()[0].playerRecNo, 1);
  ASSERT_EQ(steps.size(), 20u);
  EXPECT_EQ(steps[0], (std::pair{390, 27}));
  EXPECT_EQ(steps[4], (std::pair{1950, 31}));
  EXPECT_EQ(steps[5], (std::pair{390, 32}));  // the year table starts over at 390
  EXPECT_EQ(steps[19], (std::pair{5850, 46}));
  EXPECT_EQ(progress.progressColumn, 47);
  EXPECT_EQ(progress.progressPercent, 74.0f);
  EXPECT_FALSE(files.AnyOpen());
}

TEST(LoadDatabase, ShortAndEmptyFilesAddNoStep) {
  TempDir dir;
  WriteRecordFiles(dir, 1, 0, 389);
  Rig rig;
  DataFiles files;
  ProgressState progress;
  int calls = 0;
  ASSERT_EQ(OpenDataFiles(dir, files), std::nullopt);
  const OrFault<CardTables> tables = LoadDatabase(files, progress, [&](ProgressState& p) {
    ++calls;
    AdvanceProgress(p);
  });
  ASSERT_TRUE(tables);
  EXPECT_EQ(tables->NameIndex().size(), 0u);
  EXPECT_EQ(tables->YearTable().size(), 389u);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(progress.progressColumn, 27);
}

TEST(LoadDatabase, FillsTablesToCapacity) {
  TempDir dir;
  WriteRecordFiles(dir, 3, kNameIndexCapacity, kYearTableCapacity);
  Rig rig;
  DataFiles files;
  ProgressState progress;
  ASSERT_EQ(OpenDataFiles(dir, files), std::nullopt);
  const OrFault<CardTables> tables = LoadDatabase(files, progress, AdvanceProgress);
  ASSERT_TRUE(tables);
  EXPECT_EQ(tables->NameIndex().size(), 5000u);
  EXPECT_EQ(tables->YearTable().size(), 10000u);
  EXPECT_EQ(progress.progressColumn, 27 + 12 + 25);
}

// Every record as written, across the edges of the blocks the files are read
// in, and each player's cards indexed in table order whatever the order of
// the players in the table.
TEST(LoadDatabase, ReadsEveryRecordAndIndexesEachPlayersCards) {
  TempDir dir;
  constexpr int kPlayers = 7;
  std::vector<IndexEntry> index;
  for (int i = 0; i < kNameIndexCapacity; ++i)
    index.push_back({PadField("N" + std::to_string(i), kNameKeyLength),
                     static_cast<std::int16_t>(i % kPlayers + 1)});
  std::vector<YearEntry> years;
  for (int i = 0; i < kYearTableCapacity; ++i) {
    years.push_back({static_cast<std::int16_t>(1981 + i % 11),
                     static_cast<std::int16_t>((i * 5 + i / 3) % kPlayers + 1),
                     static_cast<std::int16_t>(i % 12 + 1), static_cast<std::int16_t>(i)});
  }
  WriteRecordFiles(dir, kPlayers, 0, 0);
  WriteBytes(dir / "ROOK.IDX", test::IndexFile(index));
  WriteBytes(dir / "YEAR.DAT", test::YearFile(years));
  DataFiles files;
  ProgressState progress;
  ASSERT_EQ(OpenDataFiles(dir, files), std::nullopt);
  const OrFault<CardTables> tables = LoadDatabase(files, progress, AdvanceProgress);
  ASSERT_TRUE(tables);
  EXPECT_EQ(tables->NameIndex(), index);
  EXPECT_EQ(tables->YearTable(), years);
  for (std::int16_t player = 0; player <= kPlayers + 1; ++player) {
    std::vector<std::uint16_t> scanned;
    for (std::size_t i = 0; i < years.size(); ++i)
      if (years[i].playerRecNo == player) scanned.push_back(static_cast<std::uint16_t>(i));
    std::vector<std::uint16_t> indexed;
    for (const std::uint16_t at : tables->EntriesOf(player)) indexed.push_back(at);
    EXPECT_EQ(indexed, scanned) << player;
  }
}

// A table file cut short after its length was taken fails where its records
// end, with the steps of the records before drawn, and no tables kept.
TEST(LoadDatabase, RefusesATableFileCutShortAfterOpening) {
  for (const char* file : {"ROOK.IDX", "YEAR.DAT"}) {
    TempDir dir;
    WriteRecordFiles(dir, 3, 1000, 1000);
    DataFiles files;
    ProgressState progress;
    int steps = 0;
    ASSERT_EQ(OpenDataFiles(dir, files), std::nullopt);
    const std::string bytes = test::ReadBytes(dir / file);
    fs::resize_file(dir / file, bytes.size() / 2 + 3);  // 500 records and a part
    const OrFault<CardTables> tables = LoadDatabase(files, progress, [&](ProgressState& p) {
      ++steps;
      AdvanceProgress(p);
    });
    ASSERT_FALSE(tables) << file;
    EXPECT_EQ(tables.Fault(),
              (DataFileFault{file, false, {"It cannot be read: the read failed."}}));
    EXPECT_EQ(steps, std::string_view(file) == "ROOK.IDX" ? 1 : 3) << file;
  }
}

// The length is taken at opening; a file that grows past the limit after it
// is still read no further.
TEST(ReadCardMfg, StopsAtTheLimitWhenTheFileGrowsAfterOpening) {
  TempDir dir;
  WriteRecordFiles(dir, 2, 2, 2);
  DataFiles files;
  ASSERT_EQ(OpenDataFiles(dir, files), std::nullopt);
  const OrFault<std::vector<YearSets>> pairs = ReadCardMfg(files);
  ASSERT_TRUE(pairs);
  EXPECT_FALSE(pairs->empty());
  const std::string before = test::ReadBytes(dir / "CARDMFG.DAT");
  WriteBytes(dir / "CARDMFG.DAT", before + std::string(kCardMfgMaxBytes, '9'));
  const OrFault<std::vector<YearSets>> grown = ReadCardMfg(files);
  ASSERT_FALSE(grown);  // and so no pairs
  EXPECT_EQ(grown.Fault().problem,
            (std::vector<std::string>{"It is more than 65536 bytes long.",
                                      "A list of card sets is at most 65536 bytes."}));
}

// ROOK.DAT is read as it stands when a record is asked for; records it no
// longer holds by then are refused, and closing lets the next search read
// the file anew.
TEST(ReadPlayer, ReadsTheFileAsItStandsAtTheFirstRecord) {
  TempDir dir;
  WriteRecordFiles(dir, 3, 1, 1);
  DataFiles files;
  ASSERT_EQ(OpenDataFiles(dir, files), std::nullopt);
  const std::string whole = test::ReadBytes(dir / "ROOK.DAT");
  WriteBytes(dir / "ROOK.DAT", whole.substr(0, 2 * 76 + 40));  // two records and a part
  EXPECT_EQ(ReadPlayerRecord(files, 2)->Card(CardSet::kFleer).cardNo, 2);
  EXPECT_FALSE(ReadPlayerRecord(files, 3));
  EXPECT_EQ(ReadPlayerRecord(files, 1)->Card(CardSet::kFleer).cardNo, 1);
  files.CloseAll();
  WriteBytes(dir / "ROOK.DAT", whole);
  ASSERT_EQ(OpenDataFiles(dir, files), std::nullopt);
  EXPECT_EQ(ReadPlayerRecord(files, 3)->Card(CardSet::kFleer).cardNo, 3);
}

// A search's first records are read one by one; the next read takes the
// whole file, and the records come from that copy until the files close.
TEST(ReadPlayer, ReadsTheFirstRecordsAloneThenTheWholeFileOnce) {
  TempDir dir;
  WriteRecordFiles(dir, 20, 1, 1);
  DataFiles files;
  ASSERT_EQ(OpenDataFiles(dir, files), std::nullopt);
  const std::string whole = test::ReadBytes(dir / "ROOK.DAT");
  for (std::int16_t n = 1; n <= kSinglePlayerReads; ++n)
    EXPECT_EQ(ReadPlayerRecord(files, n)->Card(CardSet::kFleer).cardNo, n);
  WriteBytes(dir / "ROOK.DAT", whole.substr(0, 10 * 76 + 40));  // ten records and a part
  EXPECT_EQ(ReadPlayerRecord(files, 9)->Card(CardSet::kFleer).cardNo, 9);
  EXPECT_FALSE(ReadPlayerRecord(files, 15));
  WriteBytes(dir / "ROOK.DAT", whole);
  EXPECT_FALSE(ReadPlayerRecord(files, 15));  // the copy, as it was read
  EXPECT_EQ(ReadPlayerRecord(files, 10)->Card(CardSet::kFleer).cardNo, 10);
  files.CloseAll();
  ASSERT_EQ(OpenDataFiles(dir, files), std::nullopt);
  EXPECT_EQ(ReadPlayerRecord(files, 15)->Card(CardSet::kFleer).cardNo, 15);
}

TEST(ReadPlayer, ReadsByNumberAndRefusesNumbersOutsideTheFile) {
  TempDir dir;
  WriteRecordFiles(dir, 3, 1, 1);
  Rig rig;
  DataFiles files;
  ASSERT_EQ(OpenDataFiles(dir, files), std::nullopt);
  EXPECT_EQ(ReadPlayerRecord(files, 2)->lastName, "Player2        ");
  EXPECT_EQ(ReadPlayerRecord(files, 2)->Card(CardSet::kFleer).cardNo, 2);
  EXPECT_EQ(ReadPlayerRecord(files, 3)->lastName, "Player3        ");
  EXPECT_EQ(ReadPlayerRecord(files, 1)->Card(CardSet::kFleer).cardNo, 1);
  for (std::int16_t n : {0, 4, -1, 32767}) EXPECT_FALSE(ReadPlayerRecord(files, n)) << n;
  EXPECT_EQ(ReadPlayerRecord(files, 3)->Card(CardSet::kFleer).cardNo,
            3);  // a failed read leaves the file usable

  // A scan that meets a record it cannot read ends with that record's fault.
  const CardTables tables({}, {{1985, 1, 4, 1}, {1985, 4, 4, 2}}, 0);
  const OrFault<std::vector<PlayerMatch>> found = CollectSetPlayers(
      tables, 1985, 4, [&](std::int16_t recNo) { return ReadPlayerRecord(files, recNo); });
  ASSERT_FALSE(found);
  rig.host.RecordFrames(true);
  rig.host.PushKeys(" ");
  EXPECT_EQ(RefuseAndExit(rig.m, found.Fault()), 0);
  const TextScreen box = LastShown(rig.host);
  EXPECT_EQ(test::Rows(box, 9, 11), R"(
             ║    This program cannot use the ROOK.DAT file.    ║
             ║          Player record 4 cannot be read:         ║
             ║        the file has changed or is damaged.       ║)");
}

}  // namespace
}  // namespace vantrel
