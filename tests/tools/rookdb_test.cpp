/*
 * Exercises the rookdb command line end to end with GoogleTest: checklists are written into
 * temporary folders, commands run, and exit status, both output streams and the bytes of the
 * resulting files are compared. Most tests call RookdbMain in process through small helpers that
 * capture its streams; a few start the built rookdb program through the shell, where redirections,
 * the environment or the program's own location matter, so that binary has to exist before they
 * run. Checks on broken databases start from a valid one and overwrite a single file. The settle
 * tests plant leftovers, journals and locks in a folder first, then watch what the next command
 * does with them.
 */
#include "rookdb.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <utility>
#include <variant>

#include "capacity.h"
#include "cardfile/cardmfg.h"
#include "cardfile/records.h"
#include "check.h"
#include "database.h"
#include "database_files.h"
#include "dump.h"
#include "import/import.h"
#include "support/fixture_db.h"
#include "support/run_command.h"
#include "support/unprivileged.h"

namespace vantrel::rookdb {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// Status follows the program's exit convention as the tests below use it: 0 for success, 1 for a
// command that failed, 2 for a command line that was not understood. Keeping out and err apart
// lets a test assert that a failing command printed nothing on its normal output.
struct Outcome {
  int status;
  std::string out, err;
};

// Runs in this process, so a failure can be debugged directly and no shell quoting is involved. No
// command table is passed, so the standard commands apply; import is not among them and needs
// RookdbWithImport.
Outcome Rookdb(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int status = RookdbMain(args, out, err);
  return {status, out.str(), err.str()};
}

// Builds `csv` into dir/db through the command line.
Outcome BuildCsv(const TempDir& dir, std::string_view csv) {
  // The checklist sits beside the database folder, not in it, so tests can count the files in db.
  // The list is overwritten on each call with the same dir, which is how tests rebuild over an
  // existing database.
  WriteBytes(dir / "list.csv", csv);
  return Rookdb({"build", (dir / "list.csv").string(), (dir / "db").string()});
}

// The keys come back with their padding: a key fills 14 columns, so "Brell" is followed by nine
// blanks. Comparisons have to include them or look at a prefix only.
std::vector<std::string> IndexKeys(const fs::path& db) {
  std::vector<std::string> keys;
  for (const auto& e : DecodeIndexFile(ReadBytes(db / "ROOK.IDX"))) keys.push_back(e.nameKey);
  return keys;
}

// Eight rows for five players, out of order on purpose. A set may be given by name or by number (5
// is Fleer Update), and the marks in U7, 12T and 3t are accepted but not stored: the files hold 7,
// 12 and 3. Tests that build this text expect exactly 5 players and 8 cards, so a changed row
// means changed counts and record numbers in several of them.
constexpr std::string_view kSmall =
    "last_name,first_name,set,year,card\n"
    "Brell,Amos,Fleer,1987,604\n"
    "brell,Zeke,Donruss,1987,31\n"  // capitalised: Brell
    "Abbotar,Quin,Topps,1984,12\n"
    "Brell,Amos,Topps Traded,1986,12T\n"
    "\"Peñalvo\",\"José\",5,1986,U7\n"
    "Abbotar,Quin,Donruss,1985,40\n"
    "BRELL,Amos,Score Traded,1988,3t\n"  // another player: case counts; no Donruss or Fleer
    "Brell,Amos,Fleer,1986,77\n";        // earlier Fleer card

// Decodes each of the four files on its own and compares it with values worked out by hand from
// kSmall, then lets check confirm that they agree with each other.
TEST(RookdbBuild, WritesTheFourFiles) {
  TempDir dir;
  const Outcome run = BuildCsv(dir, kSmall);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "rookdb: wrote " + (dir / "db").string() +
                         ": 5 players, 5 in the name index, 8 cards\n");
  const fs::path db = dir / "db";

  // ROOK.DAT: name order, letter case aside, then exact bytes.
  const auto players = DecodePlayerFile(ReadBytes(db / "ROOK.DAT"));
  // An assertion that ends the test, because the lines below index five records and would read
  // past the end of a shorter list.
  ASSERT_EQ(players.size(), 5u);
  // The literals are split after \xA4 because a hex escape takes every hex digit that follows: the
  // "a" of "alvo" would otherwise become part of the escape.
  const char* names[] = {"Abbotar Quin", "BRELL Amos", "Brell Amos", "Brell Zeke",
                         "Pe\xA4"
                         "alvo Jos\x82"};  // code page 437
  // BRELL and Brell compare equal without case, so the exact bytes decide, and capital R (0x52)
  // sorts before small r (0x72). First names count only after that, which puts Brell Amos before
  // Brell Zeke.
  for (std::size_t i = 0; i < 5; ++i) {
    const auto& p = players[i];
    EXPECT_EQ(TrimTrailingBlanks(p.lastName) + " " + TrimTrailingBlanks(p.firstName), names[i]);
  }
  // Brell Amos: the 1986 Fleer card wins over 1987; Topps Traded at set 10.
  EXPECT_EQ(players[2].sets[3], (SetCard{1986, 77}));
  // The sets array counts from 0 and set numbers from 1, so set 10 is at index 9. The same shift
  // puts Fleer, set 4, at index 3 and Fleer Update, set 5, at index 4.
  EXPECT_EQ(players[2].sets[9], (SetCard{1986, 12}));
  EXPECT_EQ(players[4].sets[4], (SetCard{1986, 7}));
  const auto bytes = ReadBytes(db / "ROOK.DAT");
  // Fixes the record length at 76 bytes; the offset arithmetic below depends on it.
  ASSERT_EQ(bytes.size(), 5u * 76);
  // Record 3 (Brell Amos), Fleer pair at 28 + 4 * 3 = 40: 1986 = 0x07C2, 77.
  EXPECT_EQ(bytes.substr(2 * 76 + 40, 4), std::string("\xC2\x07\x4D\x00", 4));

  // ROOK.IDX: every player, whatever his sets, in the same order.
  EXPECT_EQ(IndexKeys(db), (std::vector<std::string>{"Abbotar       ", "BRELL         ",
                                                     "Brell         ", "Brell         ",
                                                     "Pe\xA4"
                                                     "alvo       "}));
  const auto index = DecodeIndexFile(ReadBytes(db / "ROOK.IDX"));
  // Record numbers in the index count from 1, so entry i of a freshly built index points at record
  // i + 1.
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(index[i].playerRecNo, static_cast<int>(i) + 1);

  // YEAR.DAT: by year, set, card; every card kept.
  const auto years = DecodeYearFile(ReadBytes(db / "YEAR.DAT"));
  // The fields are year, player record, set and card. The player is not part of the leading order:
  // within 1986 the sets run 4, 5, 10 while the players run 3, 5, 3. Brell Amos appears with both
  // Fleer cards here although his player record holds only the earlier one.
  const std::vector<YearEntry> wantYears = {{1984, 1, 9, 12},  {1985, 1, 2, 40},  {1986, 3, 4, 77},
                                            {1986, 5, 5, 7},   {1986, 3, 10, 12}, {1987, 4, 2, 31},
                                            {1987, 3, 4, 604}, {1988, 2, 8, 3}};
  EXPECT_EQ(years, wantYears);

  // One line for each year from 1981 to 1991, also for years without cards. Each set present is
  // one character, 1 to 9 and then A for set 10, so the 1986 cards of sets 4, 5 and 10 give 45A.
  EXPECT_EQ(ReadBytes(db / "CARDMFG.DAT"),
            "1981,\r\n1982,\r\n1983,\r\n1984,9\r\n1985,2\r\n1986,45A\r\n1987,24\r\n"
            "1988,8\r\n1989,\r\n1990,\r\n1991,\r\n");
  EXPECT_EQ(Rookdb({"check", db.string()}).status, 0);
}

// Sorted by name the players are Amsel Al (1), Amsel Bo (2) and Zorn Ed (3). Card 4 comes first by
// number; the two cards numbered 5 tie and fall back to the record number. Zorn stands first in
// the checklist, so keeping input order would fail here.
TEST(RookdbBuild, YearEntriesOfOneCardNumberGoByName) {
  const TempDir db = test::BuildFixtureDb(
      "Zorn,Ed,Topps,1985,5\n"
      "Amsel,Bo,Topps,1985,5\n"
      "Amsel,Al,Topps,1985,4\n");
  const auto years = DecodeYearFile(ReadBytes(db / "YEAR.DAT"));
  ASSERT_EQ(years.size(), 3u);
  EXPECT_EQ(years[0].cardNo, 4);
  EXPECT_EQ(years[1].playerRecNo, 2);  // Amsel Bo before Zorn Ed
  EXPECT_EQ(years[2].playerRecNo, 3);
}

TEST(RookdbBuild, ListsEveryBadRowAndWritesNothing) {
  TempDir dir;
  const Outcome run = BuildCsv(dir,
                               "last_name,first_name,set,year,card\n"
                               "Brell,Amos,Fleer,1987,604\n"
                               "Brell,Amos,Fleer,1980,1\n"
                               "Brell,Amos,Topps Tiffany,1987,1\n"
                               "3rd,Amos,Fleer,1987,1\n"
                               "Abcdefghijklmnop,Amos,Fleer,1987,1\n"
                               "Brell,Abcdefghijklmn,Fleer,1987,1\n"
                               "Brell,Amos,Fleer,1987\n"
                               "Brell,Amos,Fleer,1987,U5\n"
                               "Brell,Amos,Fleer Update,1987,5T\n"
                               "Brell,Amos,Fleer,1987,32768\n"
                               "Brell,Amos,Fleer,1987,604\n"
                               "Brell,\"Amos,Fleer,1987,1\n"
                               "Br\xE2\x82\xACll,Amos,Fleer,1987,1\n"
                               "Brell,Am\xFFos,Fleer,1987,1\n"
                               "\n"
                               ",Amos,Fleer,1987,1\n"
                               "Brell,Amos,\x1B[2JTopps,1987,1\n");
  EXPECT_EQ(run.status, 1);
  std::vector<int> lines;
  std::istringstream err(run.err);
  for (std::string line; std::getline(err, line);) {
    const auto colon = line.find(".csv:");
    // The five characters of ".csv:" are skipped, and stoi stops at the colon after the number.
    // Lines of the report without that mark, such as the closing count, are passed over.
    if (colon != std::string::npos) lines.push_back(std::stoi(line.substr(colon + 5)));
  }
  EXPECT_EQ(lines, (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18}));
  EXPECT_NE(run.err.find(":4: unknown set \"Topps Tiffany\""), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(":12: duplicate of line 2"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(":14: last name: character \"€\" (U+20AC) is not in code page 437"),
            std::string::npos)
      << run.err;
  // Input is echoed with its control characters escaped.
  EXPECT_NE(run.err.find(":18: unknown set \"\\x1B[2JTopps\""), std::string::npos) << run.err;
  // Looks for the raw escape byte anywhere in the report, since a test for the escaped form alone
  // would pass even if the raw one were printed as well.
  EXPECT_EQ(run.err.find('\x1B'), std::string::npos);
  EXPECT_NE(run.err.find("15 errors; nothing written"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(dir / "db" / "ROOK.IDX"));
}

// A field is echoed as a short prefix, escaped: a 10 MB last name once gave
// a 10 MB error line.
TEST(RookdbBuild, LongFieldsAreQuotedShort) {
  // One mebibyte in a single field, far more than any message should repeat.
  const std::string huge(1u << 20, 'x');
  // At least 20 of the x characters, then the ellipsis and the closing quote: proof that the field
  // was cut and not merely searched for its beginning.
  const std::string prefix = std::string(20, 'x') + "...\"";
  // One case for each column of a row, as each has its own message. The last one starts with a
  // control character, which takes four characters once escaped, and the cut must still come out
  // right.
  const std::pair<std::string, std::string> cases[] = {
      {"B" + huge + ",Amos,Fleer,1987,1", "last name \"Bxxxxxxx"},
      {"Brell,A" + huge + ",Fleer,1987,1", "first name \"Axxxxxxx"},
      {"Brell,Amos,F" + huge + ",1987,1", "unknown set \"Fxxxxxxx"},
      {"Brell,Amos,Fleer,1" + huge + ",1", "year \"1xxxxxxx"},
      {"Brell,Amos,Fleer,1987,1" + huge, "card \"1xxxxxxx"},
      {"Brell,Amos,Fleer,1987,\x1B" + huge, "card \"\\x1Bxxxxx"},
  };
  for (const auto& [row, want] : cases) {
    SCOPED_TRACE(want);
    TempDir dir;
    const Outcome run = BuildCsv(dir, row + "\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(want), std::string::npos) << run.err.substr(0, 300);
    EXPECT_NE(run.err.find(prefix), std::string::npos) << run.err.substr(0, 300);
    // The bound covers the whole report, path and summary included, so no second message may
    // repeat the field in full either.
    EXPECT_LT(run.err.size(), 400u);
  }
}

// The display shows a card number in four columns, its set's mark included:
// 12345 showed as "2345", Fleer Update U1234 as "1234".
TEST(RookdbBuild, CardNumbersLongerThanTheDisplayShowsAreRefused) {
  // The length counts the mark even when the checklist leaves it out: 1234 in Fleer Update is
  // shown as U1234 and 1000 in Score Traded as 1000T, five characters each. For those the message
  // names the form that would be shown, so the user sees why four digits are too many.
  const std::pair<std::string, std::string> refused[] = {
      {"Brell,Amos,Topps,1987,12345", "card \"12345\" is longer than the 4 characters"},
      {"Brell,Amos,Fleer Update,1987,U1234", "card \"U1234\" is longer than the 4 characters"},
      {"Brell,Amos,Fleer Update,1987,1234", "card \"1234\" is U1234, longer than the 4 characters"},
      {"Brell,Amos,Topps Traded,1987,1000T", "card \"1000T\" is longer than the 4 characters"},
      {"Brell,Amos,Score Traded,1987,1000", "card \"1000\" is 1000T, longer than the 4 characters"},
  };
  for (const auto& [row, want] : refused) {
    SCOPED_TRACE(row);
    TempDir dir;
    const Outcome run = BuildCsv(dir, "Zorn,Ed,Fleer,1987,1\n" + row + "\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("list.csv:2: " + want + " a card number is shown in\n"),
              std::string::npos)
        << run.err;
  }
  // The largest numbers that still fit in four characters: 9999 without a mark, 999 with one.
  TempDir dir;
  EXPECT_EQ(BuildCsv(dir,
                     "Brell,Amos,Topps,1987,9999\n"
                     "Brell,Amos,Fleer Update,1987,U999\n"
                     "Brell,Amos,Topps Traded,1987,999T\n")
                .status,
            0);
}

// Rows may end with LF, CR LF or a lone CR (as old spreadsheets save them);
// a CR-only checklist was once read as one line of 13 fields.
TEST(RookdbBuild, ReadsEveryKindOfLineEnd) {
  const std::string rows[] = {"last_name,first_name,set,year,card", "Brell,Amos,Fleer,1987,604",
                              "Zorn,Ed,Donruss,1988,31", "Brell,Amos,Topps,1987,9"};
  // The database built from plain LF rows is the reference that the other line ends are compared
  // with, byte for byte.
  TempDir lf;
  ASSERT_EQ(BuildCsv(lf, rows[0] + "\n" + rows[1] + "\n" + rows[2] + "\n" + rows[3] + "\n").status,
            0);
  // The second text mixes the forms: CR, then CR LF, then LF CR, and no line end after the last
  // row. In LF CR the LF ends the row and the CR ends an empty line, which is skipped.
  for (const std::string& csv : {rows[0] + "\r" + rows[1] + "\r" + rows[2] + "\r" + rows[3] + "\r",
                                 rows[0] + "\r" + rows[1] + "\r\n" + rows[2] + "\n\r" + rows[3]}) {
    TempDir dir;
    const Outcome run = BuildCsv(dir, csv);
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* file : {"ROOK.IDX", "ROOK.DAT", "YEAR.DAT", "CARDMFG.DAT"}) {
      EXPECT_EQ(ReadBytes(dir / "db" / file), ReadBytes(lf / "db" / file)) << file;
    }
  }
  TempDir dir;
  const Outcome bad = BuildCsv(dir, rows[0] + "\r" + rows[1] + "\r" + "Zorn,Ed,Donruss,1980,31\r");
  EXPECT_NE(bad.err.find("list.csv:3: year \"1980\""), std::string::npos) << bad.err;
}

// A collection file is a checklist too: its copies column is read past, and
// one that counts no copies is refused.
TEST(RookdbBuild, ReadsACollectionsCopiesColumn) {
  // The second row leaves the copies field out although the header names it, so rows of five and
  // of six fields may stand in one file.
  TempDir dir;
  const Outcome run = BuildCsv(dir,
                               "last_name,first_name,set,year,card,copies\n"
                               "Brell,Amos,Fleer,1987,604,3\n"
                               "Zorn,Ed,Donruss,1988,31\n");
  EXPECT_EQ(run.status, 0) << run.err;
  TempDir bad;
  // Copies are checked even though the database does not keep them: a word in that column makes
  // the whole checklist fail.
  const Outcome refused = BuildCsv(bad,
                                   "last_name,first_name,set,year,card,copies\n"
                                   "Brell,Amos,Fleer,1987,604,three\n");
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find(":2: copies \"three\" is not a number from 0 to 9999"),
            std::string::npos)
      << refused.err;
}

// The year 2001 on the second row makes the build fail after the first row was accepted. The files
// already there must keep their bytes and still pass check as a set.
TEST(RookdbBuild, FailedBuildKeepsTheDatabaseThere) {
  TempDir dir;
  ASSERT_EQ(BuildCsv(dir, "Brell,Amos,Fleer,1987,604\n").status, 0);
  const std::string before = ReadBytes(dir / "db" / "ROOK.DAT");
  EXPECT_EQ(BuildCsv(dir, "Brell,Amos,Fleer,1987,604\nZorn,Ed,Fleer,2001,1\n").status, 1);
  EXPECT_EQ(ReadBytes(dir / "db" / "ROOK.DAT"), before);
  EXPECT_EQ(Rookdb({"check", (dir / "db").string()}).status, 0);
  // No temporary files are left behind.
  int files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir / "db")) ++files;
  // The directory listing includes names that begin with a dot, so a forgotten temporary file
  // would raise the count above the four database files.
  EXPECT_EQ(files, 4);
}

TEST(RookdbBuild, ReplacesAnExistingDatabase) {
  TempDir dir;
  ASSERT_EQ(BuildCsv(dir, "Brell,Amos,Fleer,1987,604\n").status, 0);
  ASSERT_EQ(BuildCsv(dir, "Zorn,Ed,Fleer,1987,1\nZorn,Al,Fleer,1987,2\n").status, 0);
  // Two keys, not three: a build replaces the old contents and does not merge with them.
  EXPECT_EQ(IndexKeys(dir / "db").size(), 2u);
  int files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir / "db")) ++files;
  EXPECT_EQ(files, 4);
}

// Runs the same scene for each of the three commands, because each of them settles the folder
// before its own work. Leftovers are reported on err and do not change the exit status.
TEST(RookdbSettle, BuildCheckAndDumpRemoveWhatAKilledBuildLeftAndSaySo) {
  const char* commands[] = {"build", "check", "dump"};
  for (const char* command : commands) {
    SCOPED_TRACE(command);
    TempDir dir;
    ASSERT_EQ(BuildCsv(dir, "Brell,Amos,Fleer,1987,604\n").status, 0);
    const fs::path db = dir / "db";
    // A build killed while it wrote, and one from before the journal.
    WriteBytes(db / ".ROOK.IDX.1a2b.new", "part");
    // Three names, three treatments: the .new file is removed, the .old file is kept and named,
    // and the third is left alone without a word, as the x in its middle is no hexadecimal number
    // like 1a2b or ff.
    WriteBytes(db / ".YEAR.DAT.ff.old", "old");
    WriteBytes(db / ".ROOK.IDX.x.new", "not ours");
    // The command is a C string, so one side is made a std::string; comparing two pointers would
    // not compare the text.
    const Outcome run = command == std::string("build")
                            ? BuildCsv(dir, "Brell,Amos,Fleer,1987,604\n")
                            : Rookdb({command, db.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    // Compares the whole text, so the file that is not rookdb's own must not be mentioned, and the
    // two notes must come in this order.
    EXPECT_EQ(run.err, "rookdb: removed what an interrupted build left in " + db.string() +
                           ": .ROOK.IDX.1a2b.new\n"
                           "rookdb: kept in " +
                           db.string() +
                           ": .YEAR.DAT.ff.old (an earlier rookdb's copies of replaced files;"
                           " remove them once the database checks out)\n");
    EXPECT_FALSE(fs::exists(db / ".ROOK.IDX.1a2b.new"));
    EXPECT_EQ(ReadBytes(db / ".YEAR.DAT.ff.old"), "old");
    EXPECT_TRUE(fs::exists(db / ".ROOK.IDX.x.new"));
    // The next run removes nothing more and names the kept copy again.
    const std::string again =
        Rookdb({command == std::string("build") ? "check" : command, db.string()}).err;
    // After a build the second run is a check, so this also shows that the build itself left
    // nothing to remove. The kept copy is named on every run until the user deletes it.
    EXPECT_EQ(again.find("removed"), std::string::npos) << again;
    EXPECT_NE(again.find(".YEAR.DAT.ff.old"), std::string::npos) << again;
  }
}

// Whether another process could take `dir`'s lock of `kind` now.
bool FreeForOthers(const fs::path& dir, LockKind kind) {
  // The question is put by a child process because a process is not necessarily held back by a
  // lock of its own. The child leaves through _exit, which skips exit handlers and the flushing of
  // buffers copied from the parent; otherwise test output could appear twice.
  const pid_t child = fork();
  if (child == 0)
    _exit(std::holds_alternative<FolderLock>(FolderLock::Acquire(dir, kind, {})) ? 0 : 1);
  int status = 0;
  waitpid(child, &status, 0);
  // A child that was ended by a signal counts as not having got the lock, the same as exit status
  // 1.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// check and dump read the files under the folder's shared lock, so no build
// renames between two of them while other readers read too; the lock ends
// with the reading.
TEST(RookdbSettle, AReaderSharesTheFolderLockWhileItReads) {
  TempDir dir;
  ASSERT_EQ(BuildCsv(dir, "Brell,Amos,Fleer,1987,604\n").status, 0);
  const fs::path db = dir / "db";
  std::ostringstream err;
  // The result owns the lock, so it has to stay alive while the two questions below are asked.
  SettledDatabase settled = SettleDatabaseFolder(db, FolderUse::kRead, err);
  ASSERT_TRUE(settled.ready) << err.str();
  EXPECT_TRUE(FreeForOthers(db, LockKind::kShared));
  EXPECT_FALSE(FreeForOthers(db, LockKind::kExclusive));
  // Gives up the lock explicitly, without waiting for the end of scope, so that the last line can
  // show a writer getting in.
  settled.lock.reset();
  EXPECT_TRUE(FreeForOthers(db, LockKind::kExclusive));
}

// A stream that runs `onWrite` when the first byte is written to it.
class WatchedStream : public std::ostream, std::streambuf {
 public:
  explicit WatchedStream(std::function<void()> onWrite)
      : std::ostream(this), onWrite_(std::move(onWrite)) {}
  std::string text;

 private:
  // No buffer area is ever set, so each character written arrives here one at a time, and the
  // first call really is the first byte of output.
  int overflow(int c) override {
    // The exchange empties the member before the callback runs, so it runs once only, even if it
    // should write to this stream itself.
    if (onWrite_) std::exchange(onWrite_, nullptr)();
    if (c != EOF) text += static_cast<char>(c);
    // Handing the character back reports success; EOF would put the stream into a failed state and
    // stop further output.
    return c;
  }
  // Empty once the first byte has been written.
  std::function<void()> onWrite_;
};

// A reader whose output is left unread (rookdb dump DIR | less) keeps no
// writer out: the files are read and the lock let go before the output.
TEST(RookdbSettle, DumpAndCheckLetTheLockGoBeforeTheyWrite) {
  TempDir dir;
  ASSERT_EQ(BuildCsv(dir, "Brell,Amos,Fleer,1987,604\n").status, 0);
  const fs::path db = dir / "db";
  for (const char* command : {"dump", "check"}) {
    // Left unset until something is written. The comparison with true further down therefore fails
    // both when the lock was still held and when the command printed nothing at all.
    std::optional<bool> writerFree;
    // The lock is tried from inside the command's first write, the moment at which a reader with a
    // full pipe would be stuck.
    WatchedStream out([&] { writerFree = FreeForOthers(db, LockKind::kExclusive); });
    std::ostringstream err;
    EXPECT_EQ(RookdbMain({command, db.string()}, out, err), 0) << err.str();
    EXPECT_EQ(writerFree, true) << command;
  }
}

// Recreates a build that stopped between writing its journal and its last rename. Two complete
// databases are built to get a genuine old and new index; then the old index is put back and the
// new one is stored under its temporary name.
TEST(RookdbSettle, AJournalIsCompletedOrTheFolderRefused) {
  TempDir dir;
  ASSERT_EQ(BuildCsv(dir, "Brell,Amos,Fleer,1987,604\n").status, 0);
  const fs::path db = dir / "db";
  const std::string oldIndex = ReadBytes(db / "ROOK.IDX");
  ASSERT_EQ(BuildCsv(dir, "Zorn,Ed,Fleer,1987,1\nZorn,Al,Fleer,1987,2\n").status, 0);
  const std::string newIndex = ReadBytes(db / "ROOK.IDX");
  // The new index written, its rename to come; a damaged journal refuses.
  WriteBytes(db / ".ROOK.IDX.7.new", newIndex);
  // The old index names Brell while ROOK.DAT now holds only Zorn players, so check can pass later
  // only if the rename was really carried out.
  WriteBytes(db / "ROOK.IDX", oldIndex);
  // A journal is a title line, one line for each rename with the temporary name before the final
  // one, and END. Without END it cannot be told from a journal that was cut off while being
  // written, so it is not followed.
  WriteBytes(db / "ROOK.JNL", "VANTREL DATABASE JOURNAL 1\n.ROOK.IDX.7.new ROOK.IDX\n");
  Outcome run = Rookdb({"dump", db.string()});
  EXPECT_EQ(run.status, 1);
  // A refused folder must yield no partial dump that someone could mistake for a checklist.
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "rookdb: " + (db / "ROOK.JNL").string() +
                         " of an interrupted build cannot be completed: it is damaged\n"
                         "rookdb: `rookdb set-aside " +
                         db.string() + "` moves it and its files aside\n");
  // The same journal with its END line. The command that finds it finishes the renames first and
  // then goes on with its own work, here a check.
  WriteBytes(db / "ROOK.JNL", "VANTREL DATABASE JOURNAL 1\n.ROOK.IDX.7.new ROOK.IDX\nEND\n");
  run = Rookdb({"check", db.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "rookdb: completed the interrupted build recorded in " +
                         (db / "ROOK.JNL").string() + "\n");
  EXPECT_EQ(ReadBytes(db / "ROOK.IDX"), newIndex);
  // The journal goes once its renames are done, so the next command does not try them again.
  EXPECT_FALSE(fs::exists(db / "ROOK.JNL"));
}

// The way out of a damaged journal: set-aside moves it and the new files
// aside, and the next build runs.
TEST(RookdbSettle, SetAsideMovesADamagedJournalAsideAndTheBuildRuns) {
  // Walks through the whole recovery: nothing to set aside, a damaged journal, a build that
  // refuses, set-aside, and a build that succeeds.
  TempDir dir;
  ASSERT_EQ(BuildCsv(dir, "Brell,Amos,Fleer,1987,604\n").status, 0);
  const fs::path db = dir / "db";
  EXPECT_EQ(Rookdb({"set-aside", db.string()}).out,
            "rookdb: " + db.string() + " holds no journal; nothing set aside\n");
  WriteBytes(db / ".ROOK.IDX.7.new", "new index");
  // The journal breaks off in the middle of a file name, as a write that was interrupted would
  // leave it.
  WriteBytes(db / "ROOK.JNL", "VANTREL DATABASE JOURNAL 1\n.ROOK.IDX.7.new ROO");
  // Building must not sweep the damaged journal away by itself; the user has to ask for set-aside
  // first.
  ASSERT_EQ(BuildCsv(dir, "Zorn,Ed,Fleer,1987,1\n").status, 1);
  const Outcome run = Rookdb({"set-aside", db.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(db)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  // The four database files and the two moved ones. A dot sorts before capital letters, so the
  // moved files are the first two names, and IDX comes before JNL.
  ASSERT_EQ(names.size(), 6u);
  EXPECT_EQ(names[0], ".ROOK.IDX.7.aside");
  // The middle part of the journal's new name is not fixed, so only its beginning and end are
  // compared; the exact name found is then looked for in the printed message.
  EXPECT_TRUE(names[1].starts_with(".ROOK.JNL.") && names[1].ends_with(".aside")) << names[1];
  EXPECT_EQ(run.out,
            "rookdb: set aside in " + db.string() + ": .ROOK.IDX.7.aside " + names[1] + "\n");
  // Set-aside keeps the contents: the file is renamed, not emptied or deleted.
  EXPECT_EQ(ReadBytes(db / names[0]), "new index");
  EXPECT_EQ(BuildCsv(dir, "Zorn,Ed,Fleer,1987,1\n").status, 0);
  EXPECT_EQ(Rookdb({"check", db.string()}).status, 0);
}

// A folder that cannot be used is named with the system's reason, once, and
// never blamed on a journal.
TEST(RookdbSettle, FolderFaultsNameTheFolderAndTheReason) {
  TempDir dir;
  ASSERT_EQ(BuildCsv(dir, "Brell,Amos,Fleer,1987,604\n").status, 0);
  WriteBytes(dir / "plain", "x");
  // The link's target is its own name, resolved in the same folder, so following it never ends and
  // the system reports a loop.
  fs::create_symlink("loop", dir / "loop");
  // A single name of 300 characters is over the 255 bytes that common Linux file systems allow.
  const std::string tooLong = (dir / std::string(300, 'a')).string();
  const std::string missing = (dir / "missing").string();
  const std::string plain = (dir / "plain").string();
  const std::string loop = (dir / "loop").string();
  const std::pair<std::string, std::string> cases[] = {
      {missing, missing + ": no such folder"},
      {plain, plain + " is not a folder"},
      {loop, "cannot read " + loop + ": Too many levels of symbolic links"},
      {tooLong, "cannot read " + tooLong + ": File name too long"},
  };
  for (const auto& [folder, says] : cases) {
    // Both reading commands go through the same settling step, so they must give the same single
    // line for the same fault.
    for (const char* command : {"check", "dump"}) {
      const Outcome run = Rookdb({command, folder});
      EXPECT_EQ(run.status, 1) << command << " " << folder;
      EXPECT_EQ(run.err, "rookdb: " + says + "\n") << command;
    }
  }
  // A folder that can be listed but not searched.
  const fs::path db = dir / "db";
  // Read permission alone allows the names to be listed, but without execute permission nothing
  // inside can be opened. Root is not stopped by these bits, hence the run through
  // RunUnprivileged.
  fs::permissions(db, fs::perms::owner_read);
  EXPECT_EQ(test::RunUnprivileged(dir,
                                  [&] {
                                    return Rookdb({"check", db.string()}).err;
                                  }),
            "rookdb: cannot read " + db.string() + ": Permission denied\n");
  // An ordinary user cannot delete files from a folder without write and execute permission, so
  // they are put back for the cleanup.
  fs::permissions(db, fs::perms::owner_all);
}

// A folder that cannot be opened cannot be locked: the build refuses rather
// than mix its files with another build's.
TEST(RookdbBuild, AFolderThatCannotBeLockedIsNotBuilt) {
  TempDir dir;
  const fs::path db = dir / "db";
  fs::create_directory(db);
  // The reverse of a read-only folder: files could be created in it, but it cannot be opened for
  // reading, which taking the lock needs. Without the lock the build would be able to write, so
  // the refusal has to be deliberate.
  fs::permissions(db, fs::perms::owner_write | fs::perms::owner_exec);
  WriteBytes(dir / "list.csv", "Brell,Amos,Fleer,1987,604\n");
  EXPECT_EQ(test::RunUnprivileged(
                dir,
                [&] {
                  const Outcome run = Rookdb({"build", (dir / "list.csv").string(), db.string()});
                  // Status and message are joined into one string, since the callable hands back a
                  // single text.
                  return std::to_string(run.status) + " " + run.err;
                }),
            "1 rookdb: cannot lock " + db.string() + ": Permission denied\n");
  // Looking into the folder needs read permission again, so this has to come before the check that
  // it is empty.
  fs::permissions(db, fs::perms::owner_all);
  EXPECT_TRUE(fs::is_empty(db));
}

TEST(RookdbBuild, UnwritableDirectoryIsAnErrorAndLeavesNothing) {
  TempDir dir;
  WriteBytes(dir / "file", "x");  // a file where the directory should be
  WriteBytes(dir / "list.csv", "Brell,Amos,Fleer,1987,604\n");
  // The checklist is good, so the only thing wrong is the target. It gets the same wording as
  // check and dump give for a plain file.
  const Outcome run = Rookdb({"build", (dir / "list.csv").string(), (dir / "file").string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "rookdb: " + (dir / "file").string() + " is not a folder\n");
}

// A header without cards, a checklist that does not exist and a folder given as the checklist. All
// three must be found out before the database folder is created.
TEST(RookdbBuild, EmptyOrMissingChecklistIsRefused) {
  TempDir dir;
  EXPECT_EQ(BuildCsv(dir, "last_name,first_name,set,year,card\n").status, 1);
  EXPECT_EQ(Rookdb({"build", (dir / "none.csv").string(), (dir / "db").string()}).status, 1);
  EXPECT_EQ(Rookdb({"build", dir.path().string(), (dir / "db").string()}).status, 1);
  EXPECT_FALSE(fs::exists(dir / "db"));
}

// Makes players * cardsEach rows, each player with one card a year from the first year on, so
// cardsEach may be at most 11. The last field is the line number counted from 1: for four cards
// each, player 2 with k = 1 gets 2 * 4 + 1 + 1 = 10.
std::vector<CardRow> Rows(int players, int cardsEach, int set) {
  std::vector<CardRow> rows;
  for (int i = 0; i < players; ++i) {
    for (int k = 0; k < cardsEach; ++k) {
      rows.push_back(
          {"Name" + std::to_string(i), "", set, kFirstYear + k, i, i * cardsEach + k + 1});
    }
  }
  return rows;
}

// Feeds rows straight to BuildDatabase, without a CSV in between. Each limit is tried exactly full
// and then exceeded.
TEST(RookdbBuild, TableCapacities) {
  struct Case {
    const char* name;
    std::vector<CardRow> rows;
    int errorLine;  // 0: builds
  };
  const Case cases[] = {
      {"5,000 index entries", Rows(5000, 1, 4), 0},
      {"5,001 index entries", Rows(5001, 1, 4), 5001},
      {"10,000 cards", Rows(2500, 4, 4), 0},
      {"10,001 cards", Rows(2501, 4, 9), 10001},
  };
  for (const auto& c : cases) {
    const BuildOutcome built = BuildDatabase(c.rows);
    if (c.errorLine == 0) {
      EXPECT_TRUE(built.db) << c.name;
    } else {
      ASSERT_FALSE(built.errors.empty()) << c.name;
      // Only the first error is compared, since the rows after it may be refused too.
      EXPECT_EQ(built.errors.front().line, c.errorLine)
          << c.name << ": " << built.errors.front().message;
    }
  }
}

TEST(RookdbBuild, WarnsOfMoreMatchesThanTheProgramShows) {
  // 201 cards of one set and year, of players whose names begin each their
  // own way.
  std::string csv;
  for (int i = 0; i < 201; ++i) {
    // The first two letters count in base 26: i = 0 gives "Aaq" and i = 200 gives "Hsq", as 200 =
    // 7 * 26 + 18. No two names share a beginning, so only the limit on a year search is passed
    // and not the one on names.
    const std::string last{static_cast<char>('A' + i / 26), static_cast<char>('a' + i % 26), 'q'};
    csv += last + ",Al,Topps,1987," + std::to_string(i) + "\n";
  }
  TempDir dir;
  Outcome run = BuildCsv(dir, csv);
  // Exceeding what a search can show is a warning: the database is still built and the status
  // stays 0.
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err,
            "rookdb: warning: 1987 Topps has 201 cards: a year search lists at most 200\n");
  // 201 players whose names begin with "Ros", their cards spread over the
  // years.
  for (int i = 0; i < 201; ++i) {
    // Spread over 11 years, the 201 Fleer cards come to at most 19 in one year, far below 200, so
    // the new warning is about names alone. The earlier Topps rows are still in the text, which is
    // why the old warning appears again after it.
    csv += "Ros" + std::to_string(i) + ",Al,Fleer," + std::to_string(kFirstYear + i % 11) + "," +
           std::to_string(i + 1) + "\n";
  }
  run = BuildCsv(dir, csv);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err,
            "rookdb: warning: 201 players' last names begin with \"ROS\": a name search shows at "
            "most 200\n"
            "rookdb: warning: 1987 Topps has 201 cards: a year search lists at most 200\n");
}

// In UTF-8 the last name takes 26 bytes and the first name 14, so a limit counted on the input
// bytes would refuse both. They fit because each accented letter becomes a single byte in code
// page 437.
TEST(RookdbBuild, NameLimitsCountCodePageCharacters) {
  // 15 and 13 characters, accented letters one byte each.
  const TempDir db = test::BuildFixtureDb("Nañezéáíóúçàèìò,Éabcdefghijkl,Fleer,1987,1\n");
  const auto players = DecodePlayerFile(ReadBytes(db / "ROOK.DAT"));
  ASSERT_EQ(players.size(), 1u);
  EXPECT_EQ(players[0].lastName.size(), 15u);
  // The cast is needed where char is signed: 0xA4 would otherwise be read as a negative number and
  // never equal the constant.
  EXPECT_EQ(static_cast<unsigned char>(players[0].lastName[2]), 0xA4);  // ñ
}

// The dump goes by player, then set number, then year: Abbotar's Donruss card of 1985 (set 2)
// comes before his Topps card of 1984 (set 9). Sets appear by name, and the U and T marks are gone
// since the files do not hold them.
TEST(RookdbDump, RoundTrip) {
  TempDir dir;
  ASSERT_EQ(BuildCsv(dir, kSmall).status, 0);
  const Outcome dump = Rookdb({"dump", (dir / "db").string()});
  ASSERT_EQ(dump.status, 0) << dump.err;
  const std::string canonical =
      "last_name,first_name,set,year,card\n"
      "Abbotar,Quin,Donruss,1985,40\n"
      "Abbotar,Quin,Topps,1984,12\n"
      "BRELL,Amos,Score Traded,1988,3\n"
      "Brell,Amos,Fleer,1986,77\n"
      "Brell,Amos,Fleer,1987,604\n"
      "Brell,Amos,Topps Traded,1986,12\n"
      "Brell,Zeke,Donruss,1987,31\n"
      "Peñalvo,José,Fleer Update,1986,7\n";
  EXPECT_EQ(dump.out, canonical);
  // The dump builds the same database again.
  TempDir again;
  // The dump's text differs from the original list in order, marks and set names, yet must produce
  // identical bytes in all four files.
  ASSERT_EQ(BuildCsv(again, dump.out).status, 0);
  for (const char* file : {"ROOK.IDX", "ROOK.DAT", "YEAR.DAT", "CARDMFG.DAT"}) {
    EXPECT_EQ(ReadBytes(again / "db" / file), ReadBytes(dir / "db" / file)) << file;
  }
}

// A comma or a quote inside a field forces quotes around it, and inner quotes are doubled. The
// expected row is the input row unchanged, so what dump writes can be read by build.
TEST(RookdbDump, QuotesFieldsThatNeedIt) {
  const TempDir db = test::BuildFixtureDb("\"O'Varr, Jr.\",\"Al \"\"Ace\"\"\",Fleer,1987,1\n");
  const Outcome dump = Rookdb({"dump", db.path().string()});
  EXPECT_EQ(
      dump.out,
      "last_name,first_name,set,year,card\n\"O'Varr, Jr.\",\"Al \"\"Ace\"\"\",Fleer,1987,1\n");
}

// A valid database to break: two players, three cards.
TempDir GoodDb() {
  // Brell becomes record 1 and Zorn record 2, and YEAR.DAT holds 604, 9 and 31 in that order. The
  // broken cases below use these record numbers and cards, so this list cannot change without
  // them.
  return test::BuildFixtureDb(
      "Brell,Amos,Fleer,1987,604\n"
      "Brell,Amos,Topps,1987,9\n"
      "Zorn,Ed,Donruss,1988,31\n");
}

// The three overloads differ only in record length: 16 bytes for the name index, 8 for the year
// table and 76 for players. As strings, records can be joined with + into a whole file.
std::string Record(const std::array<std::uint8_t, 16>& b) { return {b.begin(), b.end()}; }
std::string Record(const std::array<std::uint8_t, 8>& b) { return {b.begin(), b.end()}; }
std::string Record(const std::array<std::uint8_t, 76>& b) { return {b.begin(), b.end()}; }

// One player named Amos with only a Fleer card; year 0 and number 0 stand for no card. Nothing is
// checked on the way, so impossible years can be written too.
std::string PlayerBytes(std::string last, int fleerYear, int fleerNo) {
  PlayerRecord p;
  p.lastName = std::move(last);
  p.firstName = "Amos";
  // The casts are required because the braces do not allow an int to be narrowed to 16 bits
  // silently.
  p.sets[3] = {static_cast<std::int16_t>(fleerYear), static_cast<std::int16_t>(fleerNo)};
  return Record(EncodePlayerRecord(p));
}

// A player with one Donruss card of 1988, number 31.
std::string DonrussPlayerBytes(std::string last, std::string first) {
  PlayerRecord p;
  p.lastName = std::move(last);
  p.firstName = std::move(first);
  p.Card(CardSet::kDonruss) = {1988, 31};
  return Record(EncodePlayerRecord(p));
}

TEST(RookdbCheck, FindsEveryBrokenRule) {
  // Must equal the CARDMFG.DAT of GoodDb. A year without sets takes 7 bytes, 1987 with two codes
  // takes 9 and 1988 takes 8. The cuts below rely on that: dropping the last 7 bytes removes 1991,
  // starting at 7 skips 1981, and 6 * 7 + 9 is the end of the 1987 line.
  const std::string goodMfg =
      "1981,\r\n1982,\r\n1983,\r\n1984,\r\n1985,\r\n1986,\r\n1987,49\r\n1988,2\r\n1989,\r\n"
      "1990,\r\n1991,\r\n";
  // Names the one file to overwrite and its complete new contents; the other three stay as GoodDb
  // wrote them.
  struct Case {
    const char* file;
    std::string bytes;
    std::string want;  // a line of the report
  };
  // The good index, two records and 32 bytes, so one more byte gives the length 33 in the first
  // case.
  const std::string idx =
      Record(EncodeIndexEntry({"Brell", 1})) + Record(EncodeIndexEntry({"Zorn", 2}));
  // The good year table, three records and 24 bytes. A record added at the end is therefore record
  // 4, and cutting the first 8 bytes removes Brell's Fleer card.
  const std::string years = Record(EncodeYearEntry({1987, 1, 4, 604})) +
                            Record(EncodeYearEntry({1987, 1, 9, 9})) +
                            Record(EncodeYearEntry({1988, 2, 2, 31}));
  // One broken file often breaks several rules at once: giving Brell card 605 and Zorn no card
  // also leaves year entries without a matching player card. The wanted text is therefore one line
  // of the report, not all of it. For the records added to the year table, the values are chosen
  // so that the rule named can be recognised by its record number.
  const Case cases[] = {
      {"ROOK.IDX", idx + "x", "ROOK.IDX: length 33 is not a whole number of 16-byte records"},
      {"ROOK.IDX", std::string(5001 * 16, ' '),
       "ROOK.IDX: 5001 records, more than the 5000 name index holds"},
      {"ROOK.IDX", Record(EncodeIndexEntry({"Brell", 3})),
       "ROOK.IDX record 1: PlayerRecNo 3 is outside ROOK.DAT (records 1 to 2)"},
      {"ROOK.IDX", Record(EncodeIndexEntry({"Brell", 0})),
       "ROOK.IDX record 1: PlayerRecNo 0 is outside ROOK.DAT (records 1 to 2)"},
      {"ROOK.IDX", Record(EncodeIndexEntry({"brell", 1})),
       "ROOK.IDX record 1: key \"brell\" does not begin with a capital letter A to Z"},
      {"ROOK.IDX", Record(EncodeIndexEntry({"Zorn", 2})) + Record(EncodeIndexEntry({"Brell", 1})),
       "ROOK.IDX record 2: key \"Brell\" is out of order: its first letter comes before that of "
       "record 1"},
      {"ROOK.IDX", Record(EncodeIndexEntry({"Brill", 1})),
       "ROOK.IDX record 1: key \"Brill\" is not the last name \"Brell\" of ROOK.DAT record 1"},
      {"ROOK.IDX",
       Record(EncodeIndexEntry({"Br\x07"
                                "ll",
                                1})),
       "ROOK.IDX record 1: key holds a control character"},
      {"ROOK.DAT", std::string(100, ' '),
       "ROOK.DAT: length 100 is not a whole number of 76-byte records"},
      {"ROOK.DAT", PlayerBytes("Brell", 1987, 604) + PlayerBytes("Zorn", 1995, 1),
       "ROOK.DAT record 2: Fleer year 1995 is neither 0 nor from 1981 to 1991"},
      // Byte 255, the no-break space, is no letter: a checklist may not hold
      // it, so dump could not print it for build.
      {"ROOK.DAT", PlayerBytes("Brell", 1987, 604) + DonrussPlayerBytes("Zorn", "Ed\xFF"),
       "ROOK.DAT record 2: name holds a no-break space"},
      // Every player's, not only those of the name index: build takes no other.
      {"ROOK.DAT", PlayerBytes("Brell", 1987, 604) + DonrussPlayerBytes("#orn", "Ed"),
       "ROOK.DAT record 2: last name \"#orn\" does not begin with a letter A to Z"},
      {"ROOK.DAT", PlayerBytes("Brell", 1987, 605) + PlayerBytes("Zorn", 0, 0),
       "ROOK.DAT record 1: Fleer card 605 of 1987 is not in YEAR.DAT"},
      {"YEAR.DAT", years.substr(8), "ROOK.DAT record 1: Fleer card 604 of 1987 is not in YEAR.DAT"},
      {"YEAR.DAT", years + Record(EncodeYearEntry({1988, 1, 2, 5})),
       "YEAR.DAT record 4: a Donruss card of 1988, but ROOK.DAT record 1 (Amos Brell) has no "
       "Donruss card"},
      {"YEAR.DAT", years + Record(EncodeYearEntry({1988, 2, 2, 31})),
       "YEAR.DAT record 4: the same card as record 3"},
      // The display box shows the record's card: the earliest of the set.
      {"YEAR.DAT", Record(EncodeYearEntry({1986, 1, 4, 12})) + years,
       "YEAR.DAT record 1: a Fleer card 12 of 1986, earlier than the card 604 of 1987 that "
       "ROOK.DAT record 1 (Amos Brell) holds"},
      {"YEAR.DAT", years + Record(EncodeYearEntry({1988, 2, 9, -1})),
       "YEAR.DAT record 4: card number -1 is not from 0 to 32767"},
      {"YEAR.DAT", years + "abc", "YEAR.DAT: length 27 is not a whole number of 8-byte records"},
      {"YEAR.DAT", std::string(10001 * 8, '\0'),
       "YEAR.DAT: 10001 records, more than the 10000 year table holds"},
      {"YEAR.DAT", years + Record(EncodeYearEntry({1987, 1, 9, 10})),
       "YEAR.DAT record 4: year 1987 is out of order: record 3 has 1988"},
      {"YEAR.DAT", years + Record(EncodeYearEntry({1992, 1, 9, 10})),
       "YEAR.DAT record 4: year 1992 is not from 1981 to 1991"},
      {"YEAR.DAT", years + Record(EncodeYearEntry({1988, 1, 13, 10})),
       "YEAR.DAT record 4: set number 13 is not from 1 to 12"},
      {"YEAR.DAT", years + Record(EncodeYearEntry({1988, 3, 9, 10})),
       "YEAR.DAT record 4: PlayerRecNo 3 is outside ROOK.DAT (records 1 to 2)"},
      {"YEAR.DAT", years + Record(EncodeYearEntry({1988, 1, 5, 1234})),
       "YEAR.DAT record 4: card U1234 is longer than the 4 characters a card number is shown in"},
      {"YEAR.DAT", years + Record(EncodeYearEntry({1988, 1, 9, 12345})),
       "YEAR.DAT record 4: card 12345 is longer than the 4 characters a card number is shown in"},
      {"ROOK.DAT", PlayerBytes("Brell", 1987, 10000) + PlayerBytes("Zorn", 0, 0),
       "ROOK.DAT record 1: Fleer card 10000 is longer than the 4 characters a card number is shown "
       "in"},
      {"CARDMFG.DAT", goodMfg.substr(0, goodMfg.size() - 7), "CARDMFG.DAT: no pair for 1991"},
      {"CARDMFG.DAT", goodMfg + "1991,\r\n",
       "CARDMFG.DAT pair 12: a second pair for 1991 (pair 11 is the one read)"},
      {"CARDMFG.DAT", goodMfg + "91,9\r\n", "CARDMFG.DAT pair 12: year \"91\" is not four digits"},
      {"CARDMFG.DAT", goodMfg + std::string(1000, '7') + ",9\r\n",
       "CARDMFG.DAT pair 12: year \"" + std::string(48, '7') + "...\" is not four digits"},
      {"CARDMFG.DAT", "1981,D\r\n" + goodMfg.substr(7),
       "CARDMFG.DAT pair 1: unknown set code \"D\""},
      {"CARDMFG.DAT", "1981,a\r\n" + goodMfg.substr(7),
       "CARDMFG.DAT pair 1: unknown set code \"a\""},
      {"CARDMFG.DAT", "1981,99\r\n" + goodMfg.substr(7),
       "CARDMFG.DAT pair 1: set code \"9\" appears twice"},
      {"CARDMFG.DAT", "1981,123456789ABC1\r\n" + goodMfg.substr(7),
       "CARDMFG.DAT pair 1: 13 set codes, more than 12"},
      {"CARDMFG.DAT",
       goodMfg +
           [] {
             // With the 11 good pairs this makes 51, past the 45 that are read. The lambda is
             // called on the spot so that a loop can supply the value inside the table.
             std::string more;
             for (int i = 0; i < 40; ++i) more += "1970,\r\n";
             return more;
           }(),
       "CARDMFG.DAT: more than 45 pairs; the program reads only the first 45"},
      {"CARDMFG.DAT", "1987,4\r\n" + goodMfg.substr(0, 6 * 7) + goodMfg.substr(6 * 7 + 9),
       "CARDMFG.DAT pair 1: 1987 does not list Topps, which has cards in YEAR.DAT"},
  };
  for (const auto& c : cases) {
    const TempDir db = GoodDb();
    // Guards the byte counts used in the cases: if the built file ever changed, the cuts would
    // fall in the wrong places and the failures would be hard to understand.
    ASSERT_EQ(ReadBytes(db / "CARDMFG.DAT"), goodMfg);
    WriteBytes(db / c.file, c.bytes);
    const Outcome run = Rookdb({"check", db.path().string()});
    EXPECT_EQ(run.status, 1) << c.want;
    // The line end is part of the search, so the message must stop where the wanted text stops and
    // cannot merely begin with it.
    EXPECT_NE(run.err.find(c.want + "\n"), std::string::npos) << "want: " << c.want << "\ngot:\n"
                                                              << run.err;
  }
}

// A database of an earlier rookdb, whose name index holds only the players
// with a Donruss, Donruss Rookies, Fleer or Fleer Update card, is as valid.
TEST(RookdbCheck, AcceptsANameIndexOfSomePlayersOnly) {
  TempDir dir;
  ASSERT_EQ(BuildCsv(dir, kSmall).status, 0);
  const fs::path db = dir / "db";
  std::string index;
  // Copies the index without the entry that begins with BRELL. The comparison minds case, so the
  // two Brell entries stay and four of five remain; record numbers may then have gaps.
  for (const IndexEntry& entry : DecodeIndexFile(ReadBytes(db / "ROOK.IDX")))
    if (entry.nameKey.rfind("BRELL", 0) != 0) index += Record(EncodeIndexEntry(entry));
  WriteBytes(db / "ROOK.IDX", index);
  const Outcome run = Rookdb({"check", db.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("5 players, 4 in the name index"), std::string::npos) << run.out;
}

// Two records of one name are one player to build, so one card of both
// would be a checklist's duplicate line.
TEST(RookdbCheck, OneCardOfTwoRecordsOfOneNameIsTheSameCard) {
  // The two year entries differ only in the player record, 1 and 2, so the duplicate is found by
  // name. The index still says Zorn for record 2, which is a fault of its own, so the exit status
  // alone would prove nothing here.
  const TempDir db = GoodDb();
  WriteBytes(db / "ROOK.DAT", PlayerBytes("Brell", 1987, 604) + PlayerBytes("Brell", 1987, 604));
  WriteBytes(db / "YEAR.DAT", Record(EncodeYearEntry({1987, 1, 4, 604})) +
                                  Record(EncodeYearEntry({1987, 2, 4, 604})));
  const Outcome run = Rookdb({"check", db.path().string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("YEAR.DAT record 2: the same card as record 1\n"), std::string::npos)
      << run.err;
}

TEST(RookdbCheck, MissingFiles) {
  // A fresh database for each file, so exactly one is missing at a time.
  for (const char* file : {"ROOK.IDX", "ROOK.DAT", "YEAR.DAT", "CARDMFG.DAT"}) {
    const TempDir db = GoodDb();
    fs::remove(db / file);
    const Outcome run = Rookdb({"check", db.path().string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(std::string(file) + ": missing\n"), std::string::npos) << run.err;
  }
}

// A file longer than its kind can be is refused by its length, unread: a
// CARDMFG.DAT of 20 MB once took 4.9 GB to check.
TEST(RookdbCheck, FilesLongerThanTheirKindAreNotRead) {
  struct Case {
    const char* command;
    const char* file;
    std::string bytes;
    std::string want;
  };
  // Five bytes for "1991," and 20 * 1,048,576 digits make the 20,971,525 bytes in the message.
  const std::string bigMfg = "1991," + std::string(20u << 20, '9');
  // The limits come from the tables: 32,767 player records of 76 bytes are 2,490,292 bytes, and
  // 10,000 year entries of 8 bytes are 80,000. The second CARDMFG.DAT has 5 + 65,532 = 65,537
  // bytes, one more than allowed.
  const Case cases[] = {
      {"check", "CARDMFG.DAT", bigMfg,
       "CARDMFG.DAT: 20971525 bytes, more than the 65536 this file can be; not read"},
      {"check", "CARDMFG.DAT", "1991," + std::string(65532, '9'),
       "CARDMFG.DAT: 65537 bytes, more than the 65536 this file can be; not read"},
      {"check", "ROOK.DAT", std::string(32768u * 76, ' '),
       "ROOK.DAT: 32768 records, more than the 32767 record numbers reach"},
      {"dump", "YEAR.DAT", std::string(10001u * 8, '\0'),
       "YEAR.DAT: 80008 bytes, more than the 80000 this file can be; not read"},
      {"dump", "ROOK.DAT", std::string(32768u * 76 + 1, ' '),
       "ROOK.DAT: 2490369 bytes, more than the 2490292 this file can be; not read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.want);
    const TempDir db = GoodDb();
    WriteBytes(db / c.file, c.bytes);
    const Outcome run = Rookdb({c.command, db.path().string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.want + "\n"), std::string::npos) << run.err.substr(0, 2000);
    // Keeps the report short as well: contents that were refused for their length must not turn up
    // in the messages.
    EXPECT_LT(run.err.size(), 2000u);
  }
}

TEST(RookdbCheck, FaultsOfAFileStopAtAHundredAndTheRestAreCounted) {
  const TempDir db = GoodDb();
  // One fault for each repeated code, and one for each of ten missing years.
  WriteBytes(db / "CARDMFG.DAT", "1991," + std::string(60000, '9'));
  const std::vector<Fault> faults = CheckDatabase(ReadDatabaseFiles(db.path()));
  // A hundred faults in full and one closing entry, which stands for the other 60,010 - 100 =
  // 59,910.
  ASSERT_EQ(faults.size(), 101u);
  EXPECT_EQ(FormatFault(faults[0]), "CARDMFG.DAT pair 1: 60000 set codes, more than 12");
  EXPECT_EQ(FormatFault(faults[1]), "CARDMFG.DAT pair 1: set code \"9\" appears twice");
  EXPECT_EQ(FormatFault(faults[100]), "CARDMFG.DAT: and 59910 more faults");

  // The command's total has to count every fault, including those folded into the closing line:
  // 60,010 and not 101.
  const Outcome run = Rookdb({"check", db.path().string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("\nCARDMFG.DAT: and 59910 more faults\nrookdb: " + db.path().string() +
                         ": 60010 faults\n"),
            std::string::npos)
      << run.err;
}

TEST(RookdbCheck, FindsFilesWhateverTheirLetterCase) {
  const TempDir db = GoodDb();
  // Only one name is changed, so the four files need not agree in case with each other either.
  fs::rename(db / "ROOK.IDX", db / "rook.idx");
  EXPECT_EQ(Rookdb({"check", db.path().string()}).status, 0);
}

// The capacity database is full but not over: 5,000 index entries, 10,000 cards, and searches that
// hit exactly the 200 a list can show. It has to remain valid, so check runs on it too.
TEST(RookdbCapacity, FillsTheTables) {
  TempDir dir;
  WriteCapacityDatabase(dir.path());
  EXPECT_EQ(fs::file_size(dir / "ROOK.IDX"), 5000u * 16);
  EXPECT_EQ(fs::file_size(dir / "YEAR.DAT"), 10000u * 8);
  EXPECT_EQ(Rookdb({"check", dir.path().string()}).status, 0);

  int capMatches = 0;
  // Adds the result of the comparison, 0 or 1, to count the keys that begin with "Cap".
  for (const auto& key : IndexKeys(dir)) capMatches += key.substr(0, 3) == "Cap";
  EXPECT_EQ(capMatches, 200);
  // Counts cards by year and set, the pair that a year search is made for.
  std::map<std::pair<int, int>, int> perSetYear;
  for (const auto& e : DecodeYearFile(ReadBytes(dir / "YEAR.DAT")))
    ++perSetYear[{e.year, e.setNumber}];
  int largest = 0;
  for (const auto& [key, count] : perSetYear) largest = std::max(largest, count);
  EXPECT_EQ(largest, 200);
  // The second pair of parentheses keeps the comma inside the braces from splitting the macro's
  // arguments.
  EXPECT_EQ((perSetYear[{1988, 9}]), 200);
}

// The command line as the program has it, import included.
Outcome RookdbWithImport(const std::vector<std::string>& args) {
  // The standard commands are a fixed table, so they are copied into a vector to which import can
  // be added.
  std::vector<Command> commands(std::begin(kStandardCommands), std::end(kStandardCommands));
  commands.push_back(kImportCommand);
  std::ostringstream out, err;
  const int status = RookdbMain(args, out, err, commands);
  return {status, out.str(), err.str()};
}

TEST(RookdbCli, UsageHelpAndExitCodes) {
  // The overview is taken from the program itself. Only its beginning is checked by text; the
  // cases then require the other ways of asking to print exactly the same.
  const std::string overview = RookdbWithImport({"help"}).out;
  EXPECT_TRUE(overview.starts_with("usage: rookdb COMMAND")) << overview;
  const std::string checkHelp = CommandHelp(kCheckCommand);
  const std::string importHelp = CommandHelp(kImportCommand);
  EXPECT_TRUE(checkHelp.starts_with("usage: rookdb check [DIR]\n\nChecks ")) << checkHelp;
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;
    // Empty unless a case says otherwise, so the successful cases also demand that nothing is
    // written to err.
    std::string err = "";
  };
  // Status 2 is for a command line that is wrong, status 1 for a right one that fails. Help wins
  // over the operands, so a folder that does not exist is never looked at. In the case with
  // --corrections the word "cards" is taken as the option's value, which leaves import without its
  // DIR.
  const Case cases[] = {
      // Help and version, before or after the command, short or long.
      {{"help"}, 0, overview},
      {{"--help"}, 0, overview},
      {{"-h"}, 0, overview},
      {{"-V"}, 0, "rookdb 1.0.0\n"},
      {{"--version"}, 0, "rookdb 1.0.0\n"},
      {{"help", "check"}, 0, checkHelp},
      {{"--help", "check"}, 0, checkHelp},
      {{"check", "--help"}, 0, checkHelp},
      {{"check", "-h"}, 0, checkHelp},
      {{"check", "/nonexistent/vantrel", "--help"}, 0, checkHelp},
      {{"import", "-h"}, 0, importHelp},
      {{"help", "import"}, 0, importHelp},
      // One line of what is wrong, then where help is.
      {{}, 2, "", overview},
      {{"frobnicate"}, 2, "", "rookdb: unknown command \"frobnicate\"\nTry 'rookdb --help'.\n"},
      {{"--frob"}, 2, "", "rookdb: unknown argument \"--frob\"\nTry 'rookdb --help'.\n"},
      {{"--version=2"}, 2, "", "rookdb: --version takes no value\nTry 'rookdb --help'.\n"},
      {{"help", "frob"}, 2, "", "rookdb: no command is named \"frob\"\nTry 'rookdb --help'.\n"},
      {{"check", "--frob"},
       2,
       "",
       "rookdb: unknown argument \"--frob\"\nTry 'rookdb check --help'.\n"},
      {{"check", "-x"}, 2, "", "rookdb: unknown argument \"-x\"\nTry 'rookdb check --help'.\n"},
      {{"build", "x.csv"},
       2,
       "",
       "rookdb: build takes CHECKLIST.csv DIR (got 1 argument)\nTry 'rookdb build --help'.\n"},
      {{"dump", "a", "b"},
       2,
       "",
       "rookdb: dump takes [DIR] (got 2 arguments)\nTry 'rookdb dump --help'.\n"},
      {{"set-aside"},
       2,
       "",
       "rookdb: set-aside takes DIR (got none)\nTry 'rookdb set-aside --help'.\n"},
      {{"import"}, 2, "", "rookdb: import takes DIR (got none)\nTry 'rookdb import --help'.\n"},
      {{"import", "-o"},
       2,
       "",
       "rookdb: --output needs the name of the checklist file\nTry 'rookdb import --help'.\n"},
      {{"import", "-x", "cards"},
       2,
       "",
       "rookdb: unknown argument \"-x\"\nTry 'rookdb import --help'.\n"},

      {{"import", "--no-corrections", "--corrections", "c.csv", "cards"},
       2,
       "",
       "rookdb: --corrections and --no-corrections cannot both be given\n"
       "Try 'rookdb import --help'.\n"},
      {{"import", "--corrections", "cards"},
       2,
       "",
       "rookdb: import takes DIR (got none)\nTry 'rookdb import --help'.\n"},
      // After "--", an argument that begins with a dash is a folder.
      {{"check", "--", "--help"}, 1, "", "rookdb: --help: no such folder\n"},
      {{"dump", "/nonexistent/vantrel"}, 1, "", "rookdb: /nonexistent/vantrel: no such folder\n"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& arg : c.args) shown += arg + " ";
    const Outcome run = RookdbWithImport(c.args);
    EXPECT_EQ(run.status, c.status) << shown;
    EXPECT_EQ(run.out, c.out) << shown;
    EXPECT_EQ(run.err, c.err) << shown;
  }
  // Without either, the corrections installed beside the database; where
  // none are (this build's tree), the import says how to name them.
  const Outcome unnamed = RookdbWithImport({"import", "cards"});
  EXPECT_EQ(unnamed.status, 2);
  EXPECT_TRUE(unnamed.err.starts_with("rookdb: no corrections are installed")) << unnamed.err;
  EXPECT_TRUE(unnamed.err.ends_with(
      ": name them with --corrections FILE, or ask for the card lists alone with "
      "--no-corrections\nTry 'rookdb import --help'.\n"))
      << unnamed.err;
}

// import's options in every form the conventions allow: each writes the
// same checklist and, quiet, only the summary.
TEST(RookdbCli, ImportOptionsInEveryForm) {
  TempDir dir;
  const std::string cards = std::string(VANTREL_SOURCE_DIR) + "/tests/tools/fixtures/cardlists";
  const std::string file = (dir / "list.csv").string();
  // The long form serves as the reference for the file and for the summary on err.
  const Outcome plain =
      RookdbWithImport({"import", "--no-corrections", "--quiet", "--output", file, cards});
  ASSERT_EQ(plain.status, 0) << plain.err;
  const std::string written = ReadBytes(file);
  ASSERT_TRUE(written.starts_with("last_name,first_name,set,year,card\n"));
  // Short options may be run together, and the last of them may take its value from the next
  // argument or directly behind it. Options may also follow the folder, and "--" ends them.
  const std::vector<std::vector<std::string>> forms = {
      {"import", "-q", "-o", file, "--no-corrections", cards},
      {"import", "-qo", file, "--no-corrections", cards},
      {"import", "-qo" + file, "--no-corrections", cards},
      {"import", "--output=" + file, "-q", "--no-corrections", cards},
      {"import", cards, "-q", "-o", file, "--no-corrections"},
      {"import", "--no-corrections", "-q", "-o", file, "--", cards},
  };
  for (const auto& args : forms) {
    // Removed before each run, since a file left by the form before would let a run that wrote
    // nothing pass.
    fs::remove(file);
    const Outcome run = RookdbWithImport(args);
    EXPECT_EQ(run.status, 0) << args[2];
    EXPECT_EQ(run.out, "") << args[2];
    EXPECT_EQ(run.err, plain.err) << args[2];
    EXPECT_EQ(ReadBytes(file), written) << args[2];
  }
  // A single dash as the file name sends the checklist to standard output, with the same bytes as
  // the file.
  const Outcome toOutput = RookdbWithImport({"import", "-q", "-o", "-", "--no-corrections", cards});
  EXPECT_EQ(toOutput.out, written);
}

// dump and check without a folder read the database the program would:
// VANTREL_DATA, else the current folder when it holds one, else the one
// installed beside the program (share/vantrel beside bin/rookdb).
TEST(RookdbCli, DumpAndCheckWithoutAFolderFindTheProgramsDatabase) {
  // Two databases with different contents, so the output shows which one was chosen.
  const TempDir db = test::BuildFixtureDb(kSmall);
  const TempDir other = test::BuildFixtureDb("Zorn,Ike,Topps,1985,7\n");
  TempDir empty, tree;
  fs::create_directories(tree / "bin");
  fs::create_directories(tree / "share");
  // The program is copied into a tree of its own because it looks for share/vantrel relative to
  // where it stands; the tree starts without a database there.
  fs::copy_file(std::string(VANTREL_BINARY_DIR) + "/tools/rookdb/rookdb", tree / "bin/rookdb");
  const std::string built = std::string(VANTREL_BINARY_DIR) + "/tools/rookdb/rookdb";
  const std::string installed = (tree / "bin/rookdb").string();
  const std::string dbDump = Rookdb({"dump", db.path().string()}).out;
  const std::string otherDump = Rookdb({"dump", other.path().string()}).out;
  // Puts a change of folder before a command. The quotes keep the path in one piece for the shell.
  const auto in = [](const fs::path& folder) { return "cd '" + folder.string() + "' && "; };
  struct Case {
    std::string command;
    int status;
    std::string output;
  };
  // The variable outranks the current folder: run inside the first database with VANTREL_DATA
  // naming the second, dump prints the second. The last case has nothing to find in any place, and
  // its message names the places tried.
  const Case cases[] = {
      {in(db) + "VANTREL_DATA= " + built + " dump", 0, dbDump},
      {in(db) + "VANTREL_DATA= " + built + " check", 0,
       "rookdb: " + db.path().string() +
           " is a valid database: 5 players, 5 in the name index, "
           "8 cards\n"},
      {in(db) + "VANTREL_DATA='" + other.path().string() + "' " + built + " dump", 0, otherDump},
      {in(empty) + "VANTREL_DATA='" + other.path().string() + "' " + built + " dump", 0, otherDump},
      {in(empty) + "VANTREL_DATA= " + installed + " dump", 1,
       "rookdb: no card database found: VANTREL_DATA is not set, and neither the current folder "
       "nor " +
           (tree / "share/vantrel").string() + " holds ROOK.IDX; name its folder\n"},
  };
  for (const Case& c : cases) {
    const test::CommandResult run = test::RunCommand(c.command + " 2>&1 </dev/null");
    EXPECT_EQ(run.status, c.status) << c.command;
    EXPECT_EQ(run.output, c.output) << c.command;
  }
  // Now the installed place holds a database, and the very command that failed last in the table
  // succeeds.
  fs::copy(db.path(), tree / "share/vantrel");
  const test::CommandResult run =
      test::RunCommand(in(empty) + "VANTREL_DATA= " + installed + " dump 2>&1 </dev/null");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, dbDump);
}

// Every help text fits a terminal of 80 columns.
TEST(RookdbCli, EveryHelpFitsEightyColumns) {
  const std::string rookdb = std::string(VANTREL_BINARY_DIR) + "/tools/rookdb/rookdb";
  const std::string overview = test::RunCommand(rookdb + " --help").output;
  // The commands, as the overview lists them: "  NAME ARGUMENTS".
  std::vector<std::string> commands;
  // The 11 characters skipped are the line end, "commands:" and the line end after it, so reading
  // starts at the first command.
  std::istringstream lines(overview.substr(overview.find("\ncommands:\n") + 11));
  for (std::string line; std::getline(lines, line) && !line.empty();) {
    // Command lines are indented by exactly two blanks and their descriptions by more. For "
    // build CHECKLIST.csv DIR" the next blank is at 7, so five characters from position 2 give
    // "build".
    if (line[2] != ' ') commands.push_back(line.substr(2, line.find(' ', 2) - 2));
  }
  // Makes sure the parsing found the commands; with an empty list the loop below would test almost
  // nothing and still pass.
  EXPECT_GE(commands.size(), 6u) << overview;
  std::vector<std::string> helps = {"--help"};
  for (const std::string& name : commands) helps.push_back(name + " --help");
  for (const std::string& args : helps) {
    const test::CommandResult run = test::RunCommand(rookdb + " " + args + " 2>&1");
    EXPECT_EQ(run.status, 0) << args;
    std::istringstream text(run.output);
    for (std::string line; std::getline(text, line);)
      EXPECT_LE(line.size(), 80u) << args << ": " << line;
  }
}

// File and folder names come from the user and the disk: every message that
// names one shows its control characters escaped.
TEST(RookdbCli, NamesInMessagesAreEscaped) {
  // Each name carries a colour sequence for terminals, which would take effect if a message
  // printed it raw.
  TempDir dir;
  const std::string esc = "\x1B[31m";
  const std::string shown = "\\x1B[31m";
  const std::string base = dir.path().string() + "/";
  // One field too few, so that the message must name the file.
  WriteBytes(base + "bad" + esc + ".csv", "Brell,Amos,Fleer,1987\n");
  WriteBytes(base + "empty" + esc + ".csv", "");
  WriteBytes(base + "good" + esc + ".csv", "Brell,Amos,Fleer,1987,604\n");
  const std::string db = base + "db" + esc;
  const std::string missing = base + "none" + esc;
  const std::string hollow = base + "hollow" + esc;  // a folder without the files
  fs::create_directory(hollow);
  struct Case {
    std::vector<std::string> args;
    bool inOut;  // where the message goes: out, or err
    std::string message;
  };
  // The order matters: the fourth case builds the database that the fifth one checks. The hollow
  // folder gives 4 faults, one for each missing file.
  const Case cases[] = {
      {{"build", base + "bad" + esc + ".csv", db}, false, "bad" + shown + ".csv:1: expected 5"},
      {{"build", base + "empty" + esc + ".csv", db},
       false,
       "empty" + shown + ".csv: the checklist holds no cards"},
      {{"build", base + "none" + esc + ".csv", db}, false, "cannot read " + base + "none" + shown},
      {{"build", base + "good" + esc + ".csv", db}, true, "wrote " + base + "db" + shown + ": 1"},
      {{"check", db}, true, base + "db" + shown + " is a valid database"},
      {{"check", missing}, false, base + "none" + shown + ": no such folder"},
      {{"check", hollow}, false, base + "hollow" + shown + ": 4 faults"},
      {{"dump", hollow}, false, "cannot dump " + base + "hollow" + shown + " (rookdb"},
      {{"frob" + esc}, false, "unknown command \"frob" + shown + "\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const Outcome run = Rookdb(c.args);
    EXPECT_NE((c.inOut ? run.out : run.err).find(c.message), std::string::npos)
        << run.out << run.err;
    // Both streams are searched for the raw byte whichever of them carries the message.
    EXPECT_EQ(run.out.find('\x1B'), std::string::npos) << run.out;
    EXPECT_EQ(run.err.find('\x1B'), std::string::npos) << run.err;
  }
}

// rookdb itself with its standard output on a full disk (/dev/full) or
// closed: every command that prints there ends with status 1 and one line
// saying so, whether the write fails at once or at the end.
TEST(RookdbCli, AnOutputThatCannotBeWrittenIsAnError) {
  std::string csv;
  // A thousand players with one card each, their names beginning with a capital letter and their
  // card numbers at most 1000, so the checklist is accepted without errors.
  for (int i = 0; i < 1000; ++i) {
    csv += std::string(1, static_cast<char>('A' + i % 26)) + "rell" + std::to_string(i) +
           ",Amos,Fleer," + std::to_string(1981 + i % 11) + "," + std::to_string(i + 1) + "\n";
  }
  const TempDir db = test::BuildFixtureDb(csv);
  TempDir dir;
  WriteBytes(dir / "list.csv", csv);
  const std::string rookdb = std::string(VANTREL_BINARY_DIR) + "/tools/rookdb/rookdb";
  const std::string cards = std::string(VANTREL_SOURCE_DIR) + "/tests/tools/fixtures/cardlists";
  const std::string dump = "dump " + db.path().string();  // 25 KB: fails while it writes
  // Long enough that the failure can show up while the text is being written, whereas the short
  // outputs may fail only at the final flush.
  const std::string failures[] = {
      dump + " >/dev/full",
      dump + " >&-",
      "check " + db.path().string() + " >/dev/full",
      "build " + (dir / "list.csv").string() + " " + (dir / "db").string() + " >&-",
      "--version >/dev/full",
      "help >&-",
      "import -q --no-corrections " + cards + " >/dev/full",
  };
  constexpr std::string_view kLine = "rookdb: cannot write the standard output: ";
  for (const std::string& command : failures) {
    SCOPED_TRACE(command);
    // Its stderr to the pipe, then its stdout where the command says.
    const test::CommandResult run = test::RunCommand(rookdb + " 2>&1 " + command + " </dev/null");
    EXPECT_EQ(run.status, 1);
    const std::size_t at = run.output.find(kLine);
    EXPECT_NE(at, std::string::npos) << run.output;
    // The position is used in the checks below, which would make no sense without a match.
    if (at == std::string::npos) continue;
    // The message must come once only, even if both a write and the final flush fail.
    EXPECT_EQ(run.output.find(kLine, at + 1), std::string::npos) << run.output;
    // The first line end after the message is the last character of the output, so nothing follows
    // it.
    EXPECT_EQ(run.output.find('\n', at), run.output.size() - 1) << run.output;
    // Only import says more: its summary.
    if (!command.starts_with("import")) {
      EXPECT_EQ(at, 0u) << run.output;
    }
  }
  // Written whole where it can be.
  const test::CommandResult written =
      test::RunCommand(rookdb + " " + dump + " >" + (dir / "dump.csv").string() + " 2>&1");
  EXPECT_EQ(written.status, 0) << written.output;
  EXPECT_EQ(written.output, "");
  // The file written by the program is compared with a dump made in this process, so a dump cut
  // short with status 0 would be noticed.
  EXPECT_EQ(ReadBytes(dir / "dump.csv"), Rookdb({"dump", db.path().string()}).out);
  // A closed stdout that nothing is printed on is no error, even where the
  // file written takes the lowest free descriptor.
  const test::CommandResult elsewhere =
      test::RunCommand(rookdb + " import -q --no-corrections -o " + (dir / "import.csv").string() +
                       " " + cards + " 2>/dev/null >&-");
  EXPECT_EQ(elsewhere.status, 0);
  EXPECT_TRUE(ReadBytes(dir / "import.csv").starts_with("last_name,first_name,set,year,card\n"));
}

// Whatever a command throws ends it with one line and status 1.
TEST(RookdbCli, AnExceptionEndsTheCommandWithOneLine) {
  // Lambdas without captures can become plain function pointers, which lets the table be a
  // constant. The three throw a failed allocation, an ordinary exception with a message, and a
  // value that is no std::exception at all.
  static constexpr Command kThrowing[] = {
      {"oom", "", "",
       [](const ParsedArguments&, std::ostream&, std::ostream&) -> int { throw std::bad_alloc(); }},
      {"fail", "", "",
       [](const ParsedArguments&, std::ostream&, std::ostream&) -> int {
         // Exception texts can contain names from outside, so the control character here has to
         // come out escaped like those in other messages.
         throw std::runtime_error("cannot \x1B[2J go on");
       }},
      {"odd", "", "",
       [](const ParsedArguments&, std::ostream&, std::ostream&) -> int { throw 42; }},
  };
  const std::pair<std::string, std::string> cases[] = {
      {"oom", "rookdb: out of memory\n"},
      {"fail", "rookdb: cannot \\x1B[2J go on\n"},
      {"odd", "rookdb: unexpected error\n"},
  };
  for (const auto& [name, want] : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(RookdbMain({name}, out, err, kThrowing), 1);
    EXPECT_EQ(err.str(), want);
  }
}

TEST(RookdbCli, CommandTableTakesMoreCommands) {
  // A table given to RookdbMain is used instead of the standard one, not in addition to it.
  static constexpr Command kCommands[] = {
      kCheckCommand,
      {"hello", "NAME", "greet",
       [](const ParsedArguments& args, std::ostream& out, std::ostream&) {
         // The operand count is checked against the usage text before a command runs, so NAME is
         // there; at() would throw if it were not.
         out << "hello " << args.operands.at(0) << "\n";
         return 0;
       }},
  };
  std::ostringstream out, err;
  EXPECT_EQ(RookdbMain({"hello", "Amos"}, out, err, kCommands), 0);
  EXPECT_EQ(out.str(), "hello Amos\n");
  // Build exists among the standard commands and takes two arguments, but it is not in this table,
  // so it is unknown here and gives status 2.
  EXPECT_EQ(RookdbMain({"build", "a", "b"}, out, err, kCommands), 2);
}

}  // namespace
}  // namespace vantrel::rookdb
