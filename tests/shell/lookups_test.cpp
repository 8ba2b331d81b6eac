#include "shell/lookups.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <sstream>
#include <string>

#include "shell/command_line.h"
#include "support/fixture_db.h"
#include "support/run_command.h"

namespace vantrel {
namespace {

using test::TempDir;

// Two Ripkens, two players of one name told apart by the year tag of their
// first names, and a name with an apostrophe; 1986 has two sets, Score
// holds nothing of it.
constexpr std::string_view kChecklist =
    "Stapleton,Dave (1981),Topps,1981,1\n"
    "Stapleton,Dave (1988),Donruss,1988,521\n"
    "Ripken,Billy,Fleer,1988,569\n"
    "Ripken,Billy,Topps,1988,352\n"
    "Ripken Jr.,Cal,Topps Traded,1982,98\n"
    "Ripken Jr.,Cal,Fleer,1982,176\n"
    "O'Neill,Paul,Donruss,1986,39\n"
    "O'Neill,Paul,Fleer Update,1986,81\n"
    "Abbott,Jim,Upper Deck,1989,755\n";

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

Outcome Look(const std::filesystem::path& folder, const std::vector<std::string>& args) {
  const CommandLine line = ParseCommandLine(args);
  EXPECT_EQ(line.error, "");
  EXPECT_TRUE(line.lookup);
  // EXPECT only records a failure and goes on, so this check is what keeps a missing look-up from
  // being dereferenced; -1 then stands for arguments that did not parse.
  if (!line.lookup) return {-1, "", line.error};
  std::ostringstream out, err;
  const int status = RunLookup(*line.lookup, folder, out, err);
  return {status, out.str(), err.str()};
}

TEST(Lookups, FindAndListInEachFormat) {
  const TempDir db = test::BuildFixtureDb(kChecklist);
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;
    std::string err = "";
  };
  const Case cases[] = {
      {{"--find", "ABB"},
       0,
       "Jim Abbott\n"
       "  Upper Deck      1989   755\n"},
      {{"-f", "ripken"},
       0,
       "Billy Ripken\n"
       "  Fleer           1988   569\n"
       "  Topps           1988   352\n"
       "Cal Ripken Jr.\n"
       "  Fleer           1982   176\n"
       "  Topps Traded    1982   98T\n"},
      {{"-f", "Ripken J"},
       0,
       "Cal Ripken Jr.\n  Fleer           1982   176\n  Topps Traded    1982   98T\n"},
      {{"-f", "o'n", "-F", "csv"},
       0,
       "last_name,first_name,set,year,card\n"
       "O'Neill,Paul,Donruss,1986,39\n"
       "O'Neill,Paul,Fleer Update,1986,81\n"},
      {{"-f", "abb", "-F", "json"},
       0,
       "[\n  {\"last_name\": \"Abbott\", \"first_name\": \"Jim\", \"set\": \"Upper Deck\", "
       "\"year\": 1989, \"card\": 755}\n]\n"},
      {{"--find", "O'Neill"},
       0,
       "Paul O'Neill\n"
       "  Donruss         1986    39\n"
       "  Fleer Update    1986   U81\n"},
      {{"-f", "stapleton"},
       0,
       "Dave (1981) Stapleton\n"
       "  Topps           1981     1\n"
       "Dave (1988) Stapleton\n"
       "  Donruss         1988   521\n"},
      {{"-f", "Stap", "-F", "csv"},
       0,
       "last_name,first_name,set,year,card\n"
       "Stapleton,Dave (1981),Topps,1981,1\n"
       "Stapleton,Dave (1988),Donruss,1988,521\n"},
      {{"-f", "stap", "--format=json"},
       0,
       "[\n"
       "  {\"last_name\": \"Stapleton\", \"first_name\": \"Dave (1981)\", \"set\": \"Topps\", "
       "\"year\": 1981, \"card\": 1},\n"
       "  {\"last_name\": \"Stapleton\", \"first_name\": \"Dave (1988)\", \"set\": "
       "\"Donruss\", \"year\": 1988, \"card\": 521}\n"
       "]\n"},
      {{"-f", "zzz"}, 1, "", "vantrel: no player's name matches \"zzz\"\n"},
      {{"-f", "zzz", "-F", "csv"},
       1,
       "last_name,first_name,set,year,card\n",
       "vantrel: no player's name matches \"zzz\"\n"},
      {{"-f", "zzz", "-F", "json"}, 1, "[]\n", "vantrel: no player's name matches \"zzz\"\n"},
      // A name as it is typed, and the close names of a slip.
      {{"-f", "cal ripken"},
       0,
       "Cal Ripken Jr.\n  Fleer           1982   176\n  Topps Traded    1982   98T\n"},
      {{"-f", "oneill", "-F", "csv"},
       0,
       "last_name,first_name,set,year,card\n"
       "O'Neill,Paul,Donruss,1986,39\n"
       "O'Neill,Paul,Fleer Update,1986,81\n"},
      {{"-f", "ripkin"},
       1,
       "",
       "vantrel: no player's name matches \"ripkin\"; did you mean: Ripken, Ripken Jr.?\n"},
      {{"-f", "abot", "-F", "json"},
       1,
       "[]\n",
       "vantrel: no player's name matches \"abot\"; did you mean: Abbott?\n"},
      {{"--names"}, 0, "Abbott\nO'Neill\nRipken\nRipken Jr.\nStapleton\n"},
      {{"--list", "1986"},
       0,
       "Donruss         1986    39  Paul O'Neill\n"
       "Fleer Update    1986   U81  Paul O'Neill\n"},
      {{"--list", "1986", "fleer update", "-F", "csv"},
       0,
       "last_name,first_name,set,year,card\nO'Neill,Paul,Fleer Update,1986,81\n"},
      {{"--list", "1986", "DONRUSS"}, 0, "Donruss         1986    39  Paul O'Neill\n"},
      {{"--list", "1986", "5"}, 0, "Fleer Update    1986   U81  Paul O'Neill\n"},
      {{"--list", "1988"},
       0,
       "Donruss         1988   521  Dave (1988) Stapleton\n"
       "Fleer           1988   569  Billy Ripken\n"
       "Topps           1988   352  Billy Ripken\n"},
      {{"--list", "1986", "7"}, 1, "", "vantrel: no Score rookie cards of 1986 are recorded\n"},
      {{"--list", "1990"}, 1, "", "vantrel: no rookie cards of 1990 are recorded\n"},
  };
  for (const Case& c : cases) {
    const Outcome run = Look(db, c.args);
    EXPECT_EQ(run.status, c.status) << c.args.back();
    EXPECT_EQ(run.out, c.out) << c.args.back();
    EXPECT_EQ(run.err, c.err) << c.args.back();
  }
}

// A list printed as CSV is a checklist: built into a database again, it
// gives the same cards back.
TEST(Lookups, AListAsCsvBuildsTheSameCardsAgain) {
  const TempDir db = test::BuildFixtureDb(kChecklist);
  // Only Cal Ripken Jr. has cards of 1982, so the printed list is a checklist of his two cards.
  const Outcome listed = Look(db, {"--list", "1982", "-F", "csv"});
  ASSERT_EQ(listed.status, 0) << listed.err;
  const TempDir again = test::BuildFixtureDb(listed.out);
  EXPECT_EQ(Look(again, {"--list", "1982", "-F", "csv"}).out, listed.out);
  // Billy's cards are all of 1988 and so are not in the new database; there "rip" finds just Cal,
  // whom the old one singles out with "Ripken J".
  EXPECT_EQ(Look(again, {"-f", "rip"}).out, Look(db, {"-f", "Ripken J"}).out);
}

// The screens' lists hold 200 players; a look-up is not cut (its CSV would
// build a database of part of a set), nor are names of more than 200.
TEST(Lookups, ALookUpListsEveryCardOfALargeSet) {
  std::string checklist;
  for (int i = 1; i <= 260; ++i) {
    checklist += "Player" + std::string(1, static_cast<char>('a' + (i - 1) / 26)) +
                 std::string(1, static_cast<char>('a' + (i - 1) % 26)) + ",Al,Topps,1985," +
                 std::to_string(i) + "\n";
  }
  const TempDir db = test::BuildFixtureDb(checklist);
  const Outcome listed = Look(db, {"--list", "1985", "Topps", "-F", "csv"});
  EXPECT_EQ(listed.status, 0);
  EXPECT_EQ(listed.err, "");
  EXPECT_EQ(std::count(listed.out.begin(), listed.out.end(), '\n'), 261);
  const Outcome found = Look(db, {"--find", "pla", "-F", "csv"});
  EXPECT_EQ(found.err, "");
  EXPECT_EQ(found.out, listed.out);
}

// Blanks before the typed name are not part of it; one after it asks for
// that whole last name, as in the name field.
TEST(Lookups, BlanksBeforeTheNameAreDropped) {
  const TempDir db = test::BuildFixtureDb(kChecklist);
  const Outcome plain = Look(db, {"--find", "abb"});
  ASSERT_EQ(plain.status, 0);
  EXPECT_EQ(Look(db, {"--find", " abb"}).out, plain.out);
  EXPECT_EQ(Look(db, {"--find", "\t abb"}).out, plain.out);
  EXPECT_EQ(Look(db, {"--find", "  ripken "}).out, Look(db, {"--find", "ripken "}).out);
  EXPECT_EQ(ParseCommandLine({"--find", "  ab"}).error,
            "--find needs at least three letters of a last name");
}

TEST(Lookups, ADatabaseThatCannotBeUsedIsSaidInOneLine) {
  TempDir empty;
  // The temporary folder exists, but its entry "none" was never made.
  const Outcome run = Look(empty / "none", {"-f", "rip"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "vantrel: cannot use the database folder " + (empty / "none").string() +
                         ": It does not exist.\n");
}

// The program itself: the terminal is never needed, a closed standard
// output is an error, a reader that goes away ends it quietly.
TEST(Lookups, TheProgramPrintsWithoutATerminal) {
  const TempDir db = test::BuildFixtureDb(kChecklist);
  const std::string program =
      std::string(VANTREL_BINARY_DIR) + "/src/vantrel -d " + db.path().string() + " ";
  struct Case {
    std::string command;
    int status;
    std::string output;
  };
  const Case cases[] = {
      {program + "-f abb </dev/null 2>&1", 0, "Jim Abbott\n  Upper Deck      1989   755\n"},
      {program + "-f zzz </dev/null 2>/dev/null", 1, ""},
      {program + "-f abb 2>&1 >&-", 1,
       "vantrel: cannot write the standard output: Bad file descriptor\n"},
      {program + "-f abb 2>&1 >/dev/full", 1,
       "vantrel: cannot write the standard output: No space left on device\n"},
      {program + "-f ripkin </dev/null 2>&1", 1,
       "vantrel: no player's name matches \"ripkin\"; did you mean: Ripken, Ripken Jr.?\n"},
      {program + "--names 2>&1", 0, "Abbott\nO'Neill\nRipken\nRipken Jr.\nStapleton\n"},
      {program + "-F json -f zzz 2>&1 >&-", 1,
       "vantrel: no player's name matches \"zzz\"\n"
       "vantrel: cannot write the standard output: Bad file descriptor\n"},
  };
  for (const Case& c : cases) {
    const test::CommandResult result = test::RunCommand(c.command);
    EXPECT_EQ(result.status, c.status) << c.command;
    EXPECT_EQ(result.output, c.output) << c.command;
  }
  // Into a pipe whose reader is gone before the first byte: SIGPIPE ends it,
  // with nothing said.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  close(fds[0]);
  const std::string err = (db / "err.txt").string();
  const pid_t child = fork();
  if (child == 0) {
    dup2(fds[1], STDOUT_FILENO);
    execl("/bin/sh", "sh", "-c", (program + "-l 1982 </dev/null 2>" + err).c_str(), nullptr);
    _exit(127);
  }
  close(fds[1]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE((WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) ||
              (WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGPIPE))
      << status;
  EXPECT_EQ(test::ReadBytes(err), "");
  // A reader that stops after the first line, as head does: that line, and
  // nothing said whether the program had written all before it went.
  const test::CommandResult head = test::RunCommand("(" + program + "-f rip 2>" + err +
                                                    "; echo $? >" + err + ".status) | head -1");
  EXPECT_EQ(head.output, "Billy Ripken\n");
  EXPECT_EQ(test::ReadBytes(err), "");
  const std::string headStatus = test::ReadBytes(err + ".status");
  EXPECT_TRUE(headStatus == "0\n" || headStatus == "141\n") << headStatus;
}

// The print spooler's library is loaded only to print: a look-up runs where
// it cannot be loaded at all (here a damaged copy stands first in the
// library path).
TEST(Lookups, ALookupNeedsNoPrintSpoolerLibrary) {
  const TempDir db = test::BuildFixtureDb(kChecklist);
  TempDir libraries;
  test::WriteBytes(libraries / "libcups.so.2", "not a library");
  // The loader looks in LD_LIBRARY_PATH early, so a program that needed the library to start would
  // fail on the damaged file, and 2>&1 would put the complaint into the compared output.
  const test::CommandResult run =
      test::RunCommand("LD_LIBRARY_PATH=" + libraries.path().string() + " " + VANTREL_BINARY_DIR +
                       "/src/vantrel -d " + db.path().string() + " -f abb </dev/null 2>&1");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "Jim Abbott\n  Upper Deck      1989   755\n");
}

}  // namespace
}  // namespace vantrel
