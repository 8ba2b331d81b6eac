// The program with the collection on: the first mark makes the file and
// says where, the menu names the summary's key, F1 opens the help over every
// screen and Ctrl-C asks the quit question there.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "shell/program.h"
#include "support/fixture_db.h"
#include "support/screen_text.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using test::Rows;
using test::Text;

constexpr std::string_view kCards =
    "Griffey Jr.,Ken,Upper Deck,1989,1\n"
    "Griffey Jr.,Ken,Donruss,1989,33\n"
    "Sheffield,Gary,Upper Deck,1989,13\n";

// A program over a fixture database with a help text, its collection at
// `collection` (none: off), run until it ends or its key script runs out.
struct ProgramRig {
  explicit ProgramRig(std::optional<fs::path> file = std::nullopt)
      : db(test::BuildFixtureDb(kCards)), program(rig.m, db) {
    test::WriteBytes(db / "HELP.TXT", "Help text line 01\r\n");
    if (file) program.UseCollection(*file);
  }
  // The exit status, or -1 when the script ran out first.
  int Go(std::string_view keys) {
    rig.host.PushKeys(keys);
    try {
      return program.Run();
    } catch (const ScriptExhausted&) {
      return -1;
    }
  }
  const TextScreen& screen() { return rig.m.screen; }
  test::TempDir db;
  test::Rig rig;
  Program program;
};

TEST(CollectionProgram, TheFirstMarkMakesTheDefaultFileAndSaysWhereUntilTheNextKey) {
  const test::TempDir home;
  const fs::path file = home / "share" / "vantrel" / "collection.csv";
  ProgramRig run(file);
  EXPECT_EQ(run.Go("x1GRIF{Enter} "), -1);
  EXPECT_EQ(test::ReadBytes(file),
            "last_name,first_name,set,year,card\nGriffey Jr.,Ken,Donruss,1989,33\n");
  EXPECT_NE(Text(run.screen(), 23, 2, 78).find("Marked. Your collection is kept in this file:"),
            std::string::npos);
  EXPECT_NE(Text(run.screen(), 24, 2, 78).find(file.string()), std::string::npos);
  // The next key puts the box's own texts back; a mark of a file that is
  // there says nothing more.
  ProgramRig again(file);
  EXPECT_EQ(again.Go("x1GRIF{Enter}{Up}{Down} "), -1);
  EXPECT_NE(Text(again.screen(), 23, 2, 78).find("SPACE or INS to mark it owned,"),
            std::string::npos);
}

TEST(CollectionProgram, TheMenuNamesTheSummarysKeyWhenTheCollectionIsOn) {
  const test::TempDir home;
  ProgramRig on(home / "collection.csv");
  EXPECT_EQ(on.Go("x"), -1);
  EXPECT_EQ(Rows(on.screen(), 17, 20), R"(
░░░░░░░░░░░░░░░░░░░░░░░░░░╔═════════════════════════╗░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░░░░░░ ║  C. Collection Summary  ║░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░░░░░░ ╚═════════════════════════╝░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░░░░░░░░                          ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░)");
  EXPECT_EQ(on.screen().Attr(18, 30), MakeAttribute(kWhite, kLightGrey));  // the key, as a digit
  ProgramRig summary(home / "collection.csv");
  EXPECT_EQ(summary.Go("xc"), -1);
  EXPECT_EQ(Text(summary.screen(), 3, 7, 38), "[Collection: 0 of 3 cards owned]");
  // Without a collection the menu's screen is as it was, and C is no key.
  ProgramRig off;
  EXPECT_EQ(off.Go("xc"), -1);
  EXPECT_EQ(Text(off.screen(), 18, 27, 53).find("Collection"), std::string::npos);
  EXPECT_EQ(Text(off.screen(), 8, 27, 53), "║        Main Menu        ║");
}

// F1 on a screen opens the help over it, and Esc gives the screen back as it
// was; in the help F1 is a key like any other.
TEST(CollectionProgram, F1OpensTheHelpOverEveryScreen) {
  const test::TempDir home;
  const std::string screens[] = {
      "",                      // the title screen
      "x",                     // the menu
      "x1",                    // the name field
      "x1GRIF{Enter}",         // the display box
      "x21989{Enter}{Enter}",  // a year's set list, marking
      "xc",                    // the summary
      "x{Esc}",                // the quit question
  };
  for (const std::string& keys : screens) {
    SCOPED_TRACE(keys);
    ProgramRig before(home / "collection.csv");
    EXPECT_EQ(before.Go(keys), -1);
    ProgramRig help(home / "collection.csv");
    help.rig.host.RecordFrames(true);
    EXPECT_EQ(help.Go(keys + "{F1}{F1}{Esc}"), -1);
    bool shown = false;
    for (const auto& frame : help.rig.host.Frames()) {
      TextScreen s;
      s.Memory() = frame.display;
      shown |= Text(s, 5, 1, 80).find("[ Help and Information ]") != std::string::npos;
    }
    EXPECT_TRUE(shown);
    // The rotating prompts aside (rows 16 and 20), the screen is as before.
    EXPECT_EQ(Rows(help.screen(), 1, 15), Rows(before.screen(), 1, 15));
    EXPECT_EQ(Rows(help.screen(), 21, 25), Rows(before.screen(), 21, 25));
  }
}

// Ctrl-C on a screen asks the quit question over it: N gives the screen
// back, Y leaves with 0, a second Ctrl-C leaves with 130.
TEST(CollectionProgram, CtrlCAsksTheQuitQuestionAndASecondLeavesWith130) {
  const test::TempDir home;
  ProgramRig no(home / "collection.csv");
  EXPECT_EQ(no.Go("x1GRIF{Enter}{CtrlC}"), -1);
  EXPECT_EQ(Text(no.screen(), 11, 26, 54), "Quit Program and Exit to DOS?");
  ProgramRig back(home / "collection.csv");
  EXPECT_EQ(back.Go("x1GRIF{Enter}{CtrlC}n"), -1);
  EXPECT_EQ(Text(back.screen(), 3, 44, 68), "[Rookie Card Display Box]");
  ProgramRig yes(home / "collection.csv");
  EXPECT_EQ(yes.Go("x21989{Enter}{CtrlC}y"), 0);
  ProgramRig twice(home / "collection.csv");
  EXPECT_EQ(twice.Go("x1GRIF{Enter}{CtrlC}{CtrlC}"), kInterruptedStatus);
  ProgramRig menu(home / "collection.csv");
  EXPECT_EQ(menu.Go("x{Esc}{CtrlC}"), kInterruptedStatus);
  // The screen is cleared on the way out.
  EXPECT_EQ(Rows(twice.screen(), 1, 25), "\n" + std::string(24, '\n'));
}

// Rows of the file that name no card are counted once on stderr.
TEST(CollectionProgram, RowsThatNameNoCardAreCountedOnceOnStderr) {
  const test::TempDir home;
  test::WriteBytes(home / "collection.csv",
                   "Griffey Jr.,Ken,Upper Deck,1989,1\nMantle,Mickey,Topps,1952,311\n"
                   "Griffey,George,Upper Deck,1989,1\n");
  ProgramRig run(home / "collection.csv");
  testing::internal::CaptureStderr();
  EXPECT_EQ(run.Go("x1GRIF{Enter}{Esc}1GRIF{Enter}"), -1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "vantrel: " + (home / "collection.csv").string() +
                ": 2 rows name no card of this card database; they are kept as they stand\n");
}

}  // namespace
}  // namespace vantrel
