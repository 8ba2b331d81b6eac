// The import of a collector's spreadsheet: every row matched to one card or
// said with its line and why, the copies of those that match added under the
// lock, all or nothing; a dry run writes nothing.

#include "shell/collection_import.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "shell/command_line.h"
#include "support/fixture_db.h"
#include "support/lock_holder.h"
#include "support/run_command.h"

namespace vantrel {
namespace {

using test::TempDir;

// Two players on one Future Stars card, a Jr., an apostrophe.
constexpr std::string_view kChecklist =
    "Griffey Jr.,Ken,Upper Deck,1989,1\n"
    "Griffey Jr.,Ken,Donruss,1989,33\n"
    "O'Neill,Paul,Donruss,1986,39\n"
    "Landrum,Tito,Topps,1981,244\n"
    "Olmsted,Al,Topps,1981,244\n";

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

struct ImportRig {
  ImportRig() { test::WriteBytes(collection, "Griffey Jr.,Ken,Upper Deck,1989,1\n"); }
  Outcome Import(std::string_view sheetText, bool dryRun = false) {
    test::WriteBytes(sheet, sheetText);
    std::ostringstream out, err;
    // A lock held by another program is not waited for.
    const int status =
        RunImport({sheet, dryRun}, db.path(), out, err, collection, [] { return false; });
    return {status, out.str(), err.str()};
  }
  TempDir db = test::BuildFixtureDb(kChecklist);
  TempDir home;
  std::filesystem::path collection = home / "collection.csv";
  std::filesystem::path sheet = home / "sheet.csv";
};

// Semicolons and a byte-order mark, names in other letter case and without
// the suffix, one name column in either order: every row matches, copies are
// summed with the collection's (one row a card).
TEST(Import, RowsOfEveryNameFormMatchAndTheirCopiesAreAdded) {
  ImportRig rig;
  const Outcome run = rig.Import(
      "\xEF\xBB\xBFPlayer;Set;Year;Card #;Qty\r\n"
      "GRIFFEY JR., KEN;Upper Deck;1989;1;2\r\n"
      "ken griffey;Donruss;1989;33;\r\n"
      "Paul ONeill;2;86;39;1\r\n"
      "Paul O'Neill;Donruss;1986;39;1\r\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, "Added to " + rig.collection.string() +
                         ":\n"
                         "Donruss         1986    39    +2  Paul O'Neill\n"
                         "Donruss         1989    33    +1  Ken Griffey Jr.\n"
                         "Upper Deck      1989     1    +2  Ken Griffey Jr.\n"
                         "5 copies of 3 cards from 4 of 4 rows of " +
                         rig.sheet.string() + ".\n");
  EXPECT_EQ(test::ReadBytes(rig.collection),
            "last_name,first_name,set,year,card,copies\n"
            "Griffey Jr.,Ken,Donruss,1989,33\n"
            "Griffey Jr.,Ken,Upper Deck,1989,1,3\n"
            "O'Neill,Paul,Donruss,1986,39,2\n");
}

// A row of several candidates, one of no card, one unreadable: each said
// with its line and why, the others added, status 1.
TEST(Import, RowsThatMatchNoCardAreSaidAndNotWritten) {
  ImportRig rig;
  const Outcome run = rig.Import(
      "set,year,card,last name,first name\n"
      "Topps,1981,244,,\n"
      "Topps,1981,244,Olmsted,Al\n"
      "Topps,1989,999,Nobody,Here\n"
      "Topps,19x9,1,Griffey,Ken\n");
  EXPECT_EQ(run.status, 1);
  const std::string shown = rig.sheet.string();
  EXPECT_EQ(run.err,
            "vantrel: " + shown +
                ", line 2: several players could be meant: 1981 Topps 244 is the rookie card of "
                "Tito Landrum and Al Olmsted\n"
                "vantrel: " +
                shown +
                ", line 4: no such card: the card database has no rookie card 1989 Topps 999\n"
                "vantrel: " +
                shown + ", line 5: unreadable: the year \"19x9\" is not one from 1981 to 1991\n" +
                "vantrel: 3 of 4 rows of " + shown + " matched no card; they were not added\n");
  EXPECT_EQ(run.out, "Added to " + rig.collection.string() +
                         ":\n"
                         "Topps           1981   244    +1  Al Olmsted\n"
                         "1 copy of 1 card from 1 of 4 rows of " +
                         shown + ".\n");
  EXPECT_EQ(test::ReadBytes(rig.collection),
            "last_name,first_name,set,year,card\n"
            "Griffey Jr.,Ken,Upper Deck,1989,1\n"
            "Olmsted,Al,Topps,1981,244\n");
}

// A dry run says what would be added and writes nothing; so does an import
// that cannot be read, or that another program keeps from the collection.
TEST(Import, ADryRunOrAFailedImportChangesNothing) {
  ImportRig rig;
  const std::string before = test::ReadBytes(rig.collection);
  const Outcome dry = rig.Import("set,year,card,name\nDonruss,1989,33,Ken Griffey Jr.\n", true);
  EXPECT_EQ(dry.status, 0);
  EXPECT_EQ(dry.out, "Would add to " + rig.collection.string() +
                         ":\n"
                         "Donruss         1989    33    +1  Ken Griffey Jr.\n"
                         "1 copy of 1 card from 1 of 1 row of " +
                         rig.sheet.string() + " (a dry run: nothing was written).\n");
  EXPECT_EQ(test::ReadBytes(rig.collection), before);
  const Outcome headless = rig.Import("name,team\nKen Griffey Jr.,Mariners\n");
  EXPECT_EQ(headless.status, 1);
  EXPECT_NE(headless.err.find("its first line names no columns of the set, the year"),
            std::string::npos);
  {
    const test::LockHolder other(rig.home.path(), LockKind::kExclusive);
    ASSERT_TRUE(other.Held());
    const Outcome locked = rig.Import("set,year,card\nDonruss,1989,33\n");
    EXPECT_EQ(locked.status, 1);
    EXPECT_NE(locked.err.find("another program kept it locked for 10 seconds; nothing was"),
              std::string::npos)
        << locked.err;
  }
  EXPECT_EQ(test::ReadBytes(rig.collection), before);
  // The collection itself, and no collection at all: wrong arguments.
  std::ostringstream out, err;
  EXPECT_EQ(RunImport({rig.collection, false}, rig.db.path(), out, err, rig.collection), 2);
  EXPECT_EQ(RunImport({rig.sheet, false}, rig.db.path(), out, err, std::nullopt), 2);
  EXPECT_NE(err.str().find("is the collection file itself"), std::string::npos);
  EXPECT_NE(err.str().find("Try 'vantrel --help'."), std::string::npos);
  EXPECT_EQ(test::ReadBytes(rig.collection), before);
}

// The program: the import into the default collection of a fresh home,
// which it makes; a dry run before it writes nothing.
TEST(Import, TheProgramImportsIntoTheDefaultCollection) {
  ImportRig rig;
  test::WriteBytes(rig.sheet, "set;year;card;player\nUpper Deck;1989;1;Ken Griffey Jr.\n");
  const std::string program =
      "HOME=" + rig.home.path().string() +
      " XDG_CONFIG_HOME= XDG_DATA_HOME= VANTREL_COLLECTION= " + VANTREL_BINARY_DIR +
      "/src/vantrel -d " + rig.db.path().string() + " --import-collection " + rig.sheet.string() +
      " </dev/null";
  const auto made = rig.home / ".local" / "share" / "vantrel" / "collection.csv";
  const test::CommandResult dry = test::RunCommand(program + " --dry-run");
  EXPECT_EQ(dry.status, 0);
  EXPECT_FALSE(std::filesystem::exists(made));
  const test::CommandResult run = test::RunCommand(program);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(test::ReadBytes(made),
            "last_name,first_name,set,year,card\nGriffey Jr.,Ken,Upper Deck,1989,1\n");
}

}  // namespace
}  // namespace vantrel
