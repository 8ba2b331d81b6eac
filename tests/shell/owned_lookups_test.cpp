// The look-ups with a collection: the owned column, --missing and --owned,
// and where the program finds the collection file.

#include <gtest/gtest.h>

#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "shell/command_line.h"
#include "shell/lookups.h"
#include "shell/settings.h"
#include "support/fixture_db.h"
#include "support/run_command.h"

namespace vantrel {
namespace {

using test::TempDir;

constexpr std::string_view kChecklist =
    "Griffey Jr.,Ken,Upper Deck,1989,1\n"
    "Griffey Jr.,Ken,Donruss,1989,33\n"
    "Sheffield,Gary,Upper Deck,1989,13\n"
    "Abbott,Jim,Upper Deck,1989,755\n";

// Two copies of Griffey's Upper Deck card, named in capitals without the
// suffix, and a card of another database.
constexpr std::string_view kOwned =
    "last_name,first_name,set,year,card,copies\n"
    "GRIFFEY,Ken,Upper Deck,1989,1,2\n"
    "Mantle,Mickey,Topps,1952,311\n";

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

Outcome Look(const std::filesystem::path& folder, const std::vector<std::string>& args,
             const std::optional<std::filesystem::path>& collection) {
  const CommandLine line = ParseCommandLine(args);
  EXPECT_EQ(line.error, "");
  if (!line.lookup) return {-1, "", line.error};
  std::ostringstream out, err;
  const int status = RunLookup(*line.lookup, folder, out, err, collection);
  return {status, out.str(), err.str()};
}

// The line on stderr for the row of another database, said by every
// look-up that reads the file.
std::string UnmatchedLine(const std::filesystem::path& file) {
  return "vantrel: " + file.string() +
         ": 1 row names no card of this card database; it is kept as it stands\n";
}

struct LookupCase {
  std::vector<std::string> args;
  int status;
  std::string out;
  std::string err = "";
};

void ExpectLookups(const std::filesystem::path& db, const std::filesystem::path& file,
                   std::span<const LookupCase> cases) {
  for (const LookupCase& c : cases) {
    std::string shown;
    for (const std::string& arg : c.args) shown += arg + " ";
    SCOPED_TRACE(shown);
    const Outcome run = Look(db, c.args, file);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, UnmatchedLine(file) + c.err);
  }
}

TEST(OwnedLookups, EachFormatCarriesTheCopiesAndKeepsOnlyTheCardsAskedFor) {
  const TempDir db = test::BuildFixtureDb(kChecklist);
  const auto file = db / "owned.csv";
  test::WriteBytes(file, kOwned);
  const LookupCase cases[] = {
      {{"--list", "1989", "Upper Deck"},
       0,
       "Upper Deck      1989     1 x2  Ken Griffey Jr.\n"
       "Upper Deck      1989    13     Gary Sheffield\n"
       "Upper Deck      1989   755     Jim Abbott\n"},
      {{"--find", "grif"},
       0,
       "Ken Griffey Jr.\n"
       "  Donruss         1989    33\n"
       "  Upper Deck      1989     1 x2\n"},
      {{"--list", "1989", "Upper Deck", "-F", "csv"},
       0,
       "last_name,first_name,set,year,card,owned,copies\n"
       "Griffey Jr.,Ken,Upper Deck,1989,1,yes,2\n"
       "Sheffield,Gary,Upper Deck,1989,13,no,0\n"
       "Abbott,Jim,Upper Deck,1989,755,no,0\n"},
      {{"--find", "grif", "-F", "json"},
       0,
       "[\n  {\"last_name\": \"Griffey Jr.\", \"first_name\": \"Ken\", \"set\": \"Donruss\", "
       "\"year\": 1989, \"card\": 33, \"owned\": false, \"copies\": 0},\n"
       "  {\"last_name\": \"Griffey Jr.\", \"first_name\": \"Ken\", \"set\": \"Upper Deck\", "
       "\"year\": 1989, \"card\": 1, \"owned\": true, \"copies\": 2}\n]\n"},
      {{"--list", "1989", "Upper Deck", "--missing"},
       0,
       "Upper Deck      1989    13    Gary Sheffield\n"
       "Upper Deck      1989   755    Jim Abbott\n"},
      {{"--list", "1989", "Upper Deck", "--missing", "-F", "csv"},
       0,
       "last_name,first_name,set,year,card\n"
       "Sheffield,Gary,Upper Deck,1989,13\n"
       "Abbott,Jim,Upper Deck,1989,755\n"},
      {{"--list", "1989", "--owned", "-F", "json"},
       0,
       "[\n  {\"last_name\": \"Griffey Jr.\", \"first_name\": \"Ken\", \"set\": \"Upper Deck\", "
       "\"year\": 1989, \"card\": 1, \"owned\": true, \"copies\": 2}\n]\n"},
      {{"--find", "grif", "--owned"}, 0, "Ken Griffey Jr.\n  Upper Deck      1989     1 x2\n"},
      {{"--find", "abb", "--owned"}, 1, "", "vantrel: no card found is owned\n"},
      {{"--find", "grif", "--missing", "-F", "csv"},
       0,
       "last_name,first_name,set,year,card\nGriffey Jr.,Ken,Donruss,1989,33\n"},
  };
  ExpectLookups(db, file, cases);
}

// Without --find or --list, --missing and --owned cover the whole database,
// a heading before each set of each year in the text; --summary counts each
// set and --duplicates lists the spare copies, in each format.
TEST(OwnedLookups, TheWholeDatabaseTheSummaryAndTheSparesInEachFormat) {
  const TempDir db = test::BuildFixtureDb(kChecklist);
  const auto file = db / "owned.csv";
  test::WriteBytes(file, kOwned);
  const LookupCase cases[] = {
      {{"--missing"},
       0,
       "1989 Donruss, not owned:\n"
       "Donruss         1989    33    Ken Griffey Jr.\n"
       "\n"
       "1989 Upper Deck, not owned:\n"
       "Upper Deck      1989    13    Gary Sheffield\n"
       "Upper Deck      1989   755    Jim Abbott\n"},
      {{"--owned", "-F", "csv"},
       0,
       "last_name,first_name,set,year,card\n"
       "Griffey Jr.,Ken,Upper Deck,1989,1\n"},
      {{"--summary"},
       0,
       "Year  Card set         Owned  Cards  Share\n"
       "1989  Donruss              0      1     0%  ░░░░░░░░░░░░░░░░░░░░\n"
       "1989  Upper Deck           1      3    33%  ██████░░░░░░░░░░░░░░\n"
       "1989  all sets             1      4    25%  █████░░░░░░░░░░░░░░░\n"
       "\n"
       "      all years            1      4    25%  █████░░░░░░░░░░░░░░░\n"},
      {{"--summary", "-F", "csv"},
       0,
       "year,set,owned,total\n"
       "1989,Donruss,0,1\n"
       "1989,Upper Deck,1,3\n"},
      {{"--summary", "-F", "json"},
       0,
       "[\n  {\"year\": 1989, \"set\": \"Donruss\", \"owned\": 0, \"total\": 1},\n"
       "  {\"year\": 1989, \"set\": \"Upper Deck\", \"owned\": 1, \"total\": 3}\n]\n"},
      {{"--duplicates"}, 0, "Upper Deck      1989     1     1 spare   Ken Griffey Jr.\n"},
      {{"--duplicates", "-F", "csv"},
       0,
       "last_name,first_name,set,year,card,copies,spares\n"
       "Griffey Jr.,Ken,Upper Deck,1989,1,2,1\n"},
      {{"--duplicates", "-F", "json"},
       0,
       "[\n  {\"last_name\": \"Griffey Jr.\", \"first_name\": \"Ken\", \"set\": \"Upper Deck\", "
       "\"year\": 1989, \"card\": 1, \"copies\": 2, \"spares\": 1}\n]\n"},
  };
  ExpectLookups(db, file, cases);
  // One copy each: no spares.
  test::WriteBytes(file, "Griffey Jr.,Ken,Upper Deck,1989,1\n");
  const Outcome none = Look(db, {"--duplicates"}, file);
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.err, "vantrel: no card is owned more than once\n");
}

// The want list as CSV is a checklist: rookdb builds it into a database of
// the cards still wanted.
TEST(OwnedLookups, TheWantListAsCsvBuildsADatabaseOfTheCardsNotOwned) {
  const TempDir db = test::BuildFixtureDb(kChecklist);
  const auto file = db / "owned.csv";
  test::WriteBytes(file, kOwned);
  const Outcome wanted = Look(db, {"--list", "1989", "upper deck", "--missing", "-F", "csv"}, file);
  ASSERT_EQ(wanted.status, 0) << wanted.err;
  const TempDir wants = test::BuildFixtureDb(wanted.out);
  EXPECT_EQ(Look(wants, {"--list", "1989", "-F", "csv"}, std::nullopt).out, wanted.out);
}

TEST(OwnedLookups, WithoutAUsableCollectionTheFilterIsRefusedAndTheRestGoesOn) {
  const TempDir db = test::BuildFixtureDb(kChecklist);
  const auto file = db / "owned.csv";
  test::WriteBytes(file, "Griffey Jr.,Ken,Upper Dek,1989,1\n");
  const Outcome plain = Look(db, {"--find", "abb"}, file);
  EXPECT_EQ(plain.status, 0);
  EXPECT_EQ(plain.out, "Jim Abbott\n  Upper Deck      1989   755\n");
  EXPECT_EQ(plain.err,
            "vantrel: owned.csv, line 1: no card set is named \"Upper Dek\"; owned cards are not "
            "shown\n");
  const Outcome missing = Look(db, {"--find", "abb", "--missing"}, file);
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err, "vantrel: owned.csv, line 1: no card set is named \"Upper Dek\"\n");
  EXPECT_EQ(test::ReadBytes(file), "Griffey Jr.,Ken,Upper Dek,1989,1\n");
  const Outcome none = Look(db, {"--find", "abb", "--owned"}, std::nullopt);
  EXPECT_EQ(none.status, 2);
  EXPECT_NE(none.err.find("--owned needs a collection file"), std::string::npos);
}

TEST(ChosenCollection, TheCommandLineThenTheEnvironmentThenTheSettingsThenTheDefault) {
  TempDir data;
  const auto defaultFile = data / "vantrel" / "collection.csv";
  const char* xdg = data.path().c_str();
  Settings file;
  Settings line;
  // None named: the default place, where the first mark makes the file.
  EXPECT_EQ(ChosenCollection(file, line, nullptr, xdg, "/home/u"), defaultFile);
  EXPECT_EQ(ChosenCollection(file, line, nullptr, nullptr, "/home/u"),
            "/home/u/.local/share/vantrel/collection.csv");
  EXPECT_EQ(ChosenCollection(file, line, nullptr, nullptr, nullptr), std::nullopt);
  file.collection = "from-settings.csv";
  EXPECT_EQ(ChosenCollection(file, line, nullptr, xdg, "/home/u"), "from-settings.csv");
  EXPECT_EQ(ChosenCollection(file, line, "from-env.csv", xdg, "/home/u"), "from-env.csv");
  line.collection = "from-line.csv";
  EXPECT_EQ(ChosenCollection(file, line, "from-env.csv", xdg, "/home/u"), "from-line.csv");
  line.noCollection = true;
  EXPECT_EQ(ChosenCollection(file, line, "from-env.csv", xdg, "/home/u"), std::nullopt);
  // The settings file's no-collection gives way to a file named on the
  // command line or in the environment, as its collection does.
  Settings off;
  off.noCollection = true;
  off.collection = "from-settings.csv";
  Settings named;
  named.collection = "from-line.csv";
  EXPECT_EQ(ChosenCollection(off, Settings{}, nullptr, xdg, "/home/u"), std::nullopt);
  EXPECT_EQ(ChosenCollection(off, named, nullptr, xdg, "/home/u"), "from-line.csv");
  EXPECT_EQ(ChosenCollection(off, Settings{}, "from-env.csv", xdg, "/home/u"), "from-env.csv");
  EXPECT_FALSE(Combine(off, named).noCollection);
  EXPECT_TRUE(Combine(off, Settings{}).noCollection);
  // The settings file names it, or turns it off, as the options do.
  const SettingsFile parsed =
      ParseSettings("collection = ~/owned.csv\nno-collection\n", "vantrel.conf", "/home/u");
  EXPECT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.settings.collection, "/home/u/owned.csv");
  EXPECT_TRUE(parsed.settings.noCollection);
  EXPECT_EQ(ParseCommandLine({"--missing", "--owned", "-l", "1989"}).error,
            "--missing and --owned do not go together");
}

// The program: VANTREL_COLLECTION names the file, --no-collection wins.
TEST(OwnedLookups, TheProgramFindsTheCollectionAsTheScreensDo) {
  const TempDir db = test::BuildFixtureDb(kChecklist);
  test::WriteBytes(db / "owned.csv", kOwned);
  const std::string program =
      "HOME=" + db.path().string() +
      " XDG_CONFIG_HOME= XDG_DATA_HOME= " + "VANTREL_COLLECTION=" + (db / "owned.csv").string() +
      " " + VANTREL_BINARY_DIR + "/src/vantrel -d " + db.path().string() + " -l 1989 'upper deck' ";
  EXPECT_EQ(test::RunCommand(program + "--missing -F csv </dev/null").output,
            "last_name,first_name,set,year,card\n"
            "Sheffield,Gary,Upper Deck,1989,13\n"
            "Abbott,Jim,Upper Deck,1989,755\n");
  const test::CommandResult off = test::RunCommand(program + "--no-collection </dev/null");
  EXPECT_EQ(off.status, 0);
  EXPECT_EQ(off.output.find("√"), std::string::npos);
}

// A settings file saved with a byte-order mark is read, and --collection on
// the command line beats its no-collection.
TEST(OwnedLookups, TheCommandLineBeatsTheSettingsFilesNoCollection) {
  const TempDir db = test::BuildFixtureDb(kChecklist);
  test::WriteBytes(db / "owned.csv", kOwned);
  std::filesystem::create_directories(db / "config" / "vantrel");
  test::WriteBytes(db / "config" / "vantrel" / "vantrel.conf", "\xEF\xBB\xBFno-collection\n");
  const std::string program =
      "HOME=" + db.path().string() + " XDG_CONFIG_HOME=" + (db / "config").string() +
      " XDG_DATA_HOME= VANTREL_COLLECTION= " + VANTREL_BINARY_DIR + "/src/vantrel -d " +
      db.path().string() + " -l 1989 'upper deck' -F csv ";
  const test::CommandResult owned =
      test::RunCommand(program + "--collection " + (db / "owned.csv").string() + " --owned");
  EXPECT_EQ(owned.status, 0);
  EXPECT_EQ(owned.output,
            "last_name,first_name,set,year,card\n"
            "Griffey Jr.,Ken,Upper Deck,1989,1\n");
  // Without it, the settings file's no-collection holds.
  const test::CommandResult off = test::RunCommand(program + "--owned 2>&1");
  EXPECT_EQ(off.status, 2);
  EXPECT_NE(off.output.find("--owned needs a collection file"), std::string::npos);
  EXPECT_NE(off.output.find("Try 'vantrel --help'."), std::string::npos);
}

}  // namespace
}  // namespace vantrel
