// Marking owned cards in the display box and in the year search's list.

#include "cards/collection_marks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "cards/name_search.h"
#include "cards/search_fixture.h"
#include "cards/year_search.h"
#include "support/lock_holder.h"

namespace vantrel {
namespace {

using test::Block;
using test::SearchRig;
using test::TempDir;
using test::Text;

constexpr std::string_view kCards =
    "Griffey Jr.,Ken,Upper Deck,1989,1\n"
    "Griffey Jr.,Ken,Donruss,1989,33\n"
    "Griffey Jr.,Ken,Fleer,1989,548\n"
    "Griffey Jr.,Ken,Topps Traded,1989,41\n"
    "Sheffield,Gary,Upper Deck,1989,13\n"
    "Abbott,Jim,Upper Deck,1989,755\n";

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool ShowsCollectionBox(const TextScreen& s) {
  return Text(s, 8, 1, 80).find("[ Collection ]") != std::string::npos;
}

// A search rig whose screens mark cards in a collection file of its own.
struct MarkingRig {
  explicit MarkingRig(std::string_view checklist, std::string_view fileText = {}) : rig(checklist) {
    if (!fileText.empty()) std::ofstream(file, std::ios::binary) << fileText;
    EXPECT_EQ(collection.Load(), std::nullopt);
    rig.marks.Use(collection, rig.tables, rig.database.Reader());
  }
  TempDir home;
  std::filesystem::path file = home / "collection.csv";
  SearchRig rig;
  Collection collection{file};
};

TEST(MarkingCards, TheDisplayBoxMarksTheCardUnderTheBarMovesOnAndCountsThem) {
  MarkingRig marking(kCards);
  // Donruss, Fleer, Topps Traded, Upper Deck: the bar starts on Donruss,
  // stays on the last row after its mark, and moves on after Fleer's.
  EXPECT_FALSE(marking.rig.Run(SearchByName, "GRIF{Enter}{Down}{Down}{Down} {Up}{Up}{Ins}"));
  const TextScreen& s = marking.rig.screen();
  EXPECT_EQ(Block(s, 3, 38, 19, 74), R"(
╔═════[Rookie Card Display Box]═════╗
║ Name: Ken Griffey Jr.             ║
║                                   ║
║                   Year       No.  ║
║                   ─────────────── ║
║ Bowman.........:                  ║
║ Donruss........:  1989        33  ║
║ Donruss Rookies:                  ║
║ Fleer..........:  1989       548 √║
║ Fleer Update...:                  ║
║ Leaf...........:                  ║
║ Score..........:                  ║
║ Score Traded...:                  ║
║ Topps..........:                  ║
║ Topps Traded...:  1989       41T  ║
║ Upper Deck.....:  1989         1 √║
║ Upper Deck Ext.:                  ║)");
  // The count on the bottom frame, left of the rotating prompt.
  EXPECT_EQ(Text(s, 20, 38, 49), "╚═ 2 of 4 ══");
  // The bar, black on light grey, spans the Topps Traded row inside the
  // frame.
  EXPECT_EQ(test::UniformAttr(s, 17, 39, 17, 73), 0x70);
  EXPECT_EQ(test::UniformAttr(s, 18, 40, 18, 55), 0x1E);
  EXPECT_EQ(test::UniformAttr(s, 18, 58, 18, 61), 0x1F);
  EXPECT_EQ(test::UniformAttr(s, 18, 68, 18, 71), 0x1F);
  EXPECT_EQ(s.Attr(18, 73), 0x1F);
  EXPECT_EQ(test::Rows(s, 23, 24), R"(
           Press ↑ ↓ to choose a card, SPACE or INS to mark it owned,
        + or - to count its copies, any other key to close Display Box.)");
  EXPECT_EQ(Read(marking.file),
            "last_name,first_name,set,year,card\n"
            "Griffey Jr.,Ken,Fleer,1989,548\n"
            "Griffey Jr.,Ken,Upper Deck,1989,1\n");
}

TEST(MarkingCards, MarksKeptInTheFileShowWhenTheBoxOpensAgainAndAnOtherKeyCloses) {
  MarkingRig marking(kCards, "Griffey Jr.,Ken,Donruss,1989,33\nAbbott,Jim,Upper Deck,1990,1\n");
  // Space takes the Donruss mark off, the bar goes on to Fleer; back on
  // Donruss Space marks it again; x closes the box.
  EXPECT_FALSE(marking.rig.Run(SearchByName, "GRIF{Enter} {Up} x"));
  EXPECT_EQ(Read(marking.file),
            "last_name,first_name,set,year,card\n"
            "Abbott,Jim,Upper Deck,1990,1\n"
            "Griffey Jr.,Ken,Donruss,1989,33\n");
  EXPECT_EQ(Text(marking.rig.screen(), 5, 18, 34), std::string(17, ' '));  // the field waits
  EXPECT_FALSE(marking.rig.Run(SearchByName, "GRIF{Enter}"));
  EXPECT_EQ(Text(marking.rig.screen(), 9, 40, 73), "Donruss........:  1989        33 √");
}

// Copies: a row of three, a card on two rows, one of twelve; a row that
// names its card in capitals without the suffix counts; a row of another
// database is kept as it is. + and - count one copy on and off (the rows of
// the card made one), and Space asks before it takes more than one off.
TEST(MarkingCards, TheDisplayBoxShowsCopiesAndPlusMinusAndSpaceCountThem) {
  MarkingRig marking(kCards,
                     "last_name,first_name,set,year,card,copies\n"
                     "Griffey Jr.,Ken,Donruss,1989,33,3\n"
                     "GRIFFEY,Ken,Fleer,1989,548\n"
                     "Griffey Jr.,Ken,Topps Traded,1989,41\n"
                     "Griffey Jr.,Ken,Topps Traded,1989,41\n"
                     "Griffey Jr.,Ken,Upper Deck,1989,1,12\n"
                     "Mantle,Mickey,Topps,1952,311\n");
  EXPECT_FALSE(marking.rig.Run(SearchByName, "GRIF{Enter}"));
  EXPECT_EQ(Text(marking.rig.screen(), 20, 38, 49), "╚═ 4 of 4 ══");
  EXPECT_EQ(Block(marking.rig.screen(), 3, 38, 19, 74), R"(
╔═════[Rookie Card Display Box]═════╗
║ Name: Ken Griffey Jr.             ║
║                                   ║
║                   Year       No.  ║
║                   ─────────────── ║
║ Bowman.........:                  ║
║ Donruss........:  1989        33 3║
║ Donruss Rookies:                  ║
║ Fleer..........:  1989       548 √║
║ Fleer Update...:                  ║
║ Leaf...........:                  ║
║ Score..........:                  ║
║ Score Traded...:                  ║
║ Topps..........:                  ║
║ Topps Traded...:  1989       41T 2║
║ Upper Deck.....:  1989         1 +║
║ Upper Deck Ext.:                  ║)");
  EXPECT_FALSE(marking.rig.Run(SearchByName, "GRIF{Enter}+{Down}-{Down}+"));
  EXPECT_EQ(Text(marking.rig.screen(), 9, 40, 73), "Donruss........:  1989        33 4");
  EXPECT_EQ(Text(marking.rig.screen(), 11, 40, 73), "Fleer..........:  1989       548  ");
  EXPECT_EQ(Text(marking.rig.screen(), 17, 40, 73), "Topps Traded...:  1989       41T 3");
  EXPECT_EQ(Read(marking.file),
            "last_name,first_name,set,year,card,copies\n"
            "Griffey Jr.,Ken,Donruss,1989,33,4\n"
            "Griffey Jr.,Ken,Topps Traded,1989,41,3\n"
            "Griffey Jr.,Ken,Upper Deck,1989,1,12\n"
            "Mantle,Mickey,Topps,1952,311\n");
  // Space on the twelve: asked first; N keeps them, Y takes them off.
  marking.rig.host.RecordFrames(true);
  EXPECT_FALSE(marking.rig.Run(SearchByName, "GRIF{Enter}{Down}{Down}{Down} n"));
  const auto asked = marking.rig.FrameWhere(
      [](const TextScreen& f) { return Text(f, 12, 1, 80).find("Take all") != std::string::npos; });
  ASSERT_TRUE(asked);
  EXPECT_EQ(Block(*asked, 10, 20, 15, 60), R"(
╔══[ Collection ]═══════════════════════╗
║   You have 12 copies of this card.    ║
║    Take all 12 off the collection?    ║
║                                       ║
║              <Y>   <N>                ║
╚═══════════════════════════════════════╝)");
  EXPECT_EQ(Text(marking.rig.screen(), 18, 40, 73), "Upper Deck.....:  1989         1 +");
  EXPECT_FALSE(marking.rig.Run(SearchByName, "GRIF{Enter}{Down}{Down}{Down} y"));
  EXPECT_EQ(Text(marking.rig.screen(), 18, 40, 73), "Upper Deck.....:  1989         1  ");
  EXPECT_EQ(Read(marking.file),
            "last_name,first_name,set,year,card,copies\n"
            "Griffey Jr.,Ken,Donruss,1989,33,4\n"
            "Griffey Jr.,Ken,Topps Traded,1989,41,3\n"
            "Mantle,Mickey,Topps,1952,311\n");
}

// The mouse in the box: a click on a card's row or the wheel moves the bar,
// a right click closes the box; a click elsewhere does nothing.
TEST(MarkingCards, TheDisplayBoxTakesTheMouse) {
  MarkingRig marking(kCards);
  EXPECT_FALSE(
      marking.rig.Run(SearchByName, "GRIF{Enter}{Click 18,50} {WheelUp 10,50} {Click 3,3}"));
  const TextScreen& s = marking.rig.screen();
  EXPECT_EQ(Text(s, 17, 40, 73), "Topps Traded...:  1989       41T √");
  EXPECT_EQ(Text(s, 18, 40, 73), "Upper Deck.....:  1989         1 √");
  EXPECT_EQ(test::UniformAttr(s, 18, 39, 18, 73), 0x70);  // the bar, moved on
  EXPECT_EQ(Read(marking.file),
            "last_name,first_name,set,year,card\n"
            "Griffey Jr.,Ken,Topps Traded,1989,41\n"
            "Griffey Jr.,Ken,Upper Deck,1989,1\n");
  EXPECT_FALSE(marking.rig.Run(SearchByName, "GRIF{Enter}{RightClick 12,50}"));
  EXPECT_EQ(Text(marking.rig.screen(), 5, 18, 34), std::string(17, ' '));  // the field waits
}

// A mark that cannot be written while another program holds the file: the
// status rows say why nothing happens, keys typed meanwhile do not close the
// box that then says the card was not marked, and marking stays on.
TEST(MarkingCards, AMarkThatCannotBeSavedIsSaidAndMarkingStaysOn) {
  MarkingRig marking(kCards, "Griffey Jr.,Ken,Donruss,1989,33\n");
  // Another program keeps the file's folder locked longer than the wait.
  auto other = std::make_unique<test::LockHolder>(marking.home.path(), LockKind::kExclusive);
  ASSERT_TRUE(other->Held());
  marking.rig.host.RecordFrames(true);
  // Space on Fleer, then keys typed while it waits; a key long after closes
  // the box.
  marking.rig.host.PushKeys("GRIF{Enter}{Down} xy{Esc}");
  const double start = marking.rig.host.Now();
  marking.rig.host.PushKey(Key::Char('q'), start + 60);
  EXPECT_FALSE(marking.rig.Run(SearchByName, ""));
  const auto waiting = marking.rig.FindFrame([](const TextScreen& f) {
    return Text(f, 23, 2, 78).find("Waiting for the collection file ...") != std::string::npos;
  });
  ASSERT_TRUE(waiting);
  // Not at once: the first frames of the wait still show the box's help.
  EXPECT_TRUE(marking.rig.FindFrame([](const TextScreen& f) {
    return Text(f, 23, 2, 78).find("SPACE or INS to mark it owned,") != std::string::npos;
  }));
  const auto box = marking.rig.FrameWhere(ShowsCollectionBox);
  ASSERT_TRUE(box);
  EXPECT_EQ(Block(*box, 8, 14, 14, 65), R"(
╔══[ Collection ]══════════════════════════════════╗
║             The card was not marked:             ║
║  collection.csv: another program kept it locked  ║
║                  for 10 seconds                  ║
║     The collection file is as it was before.     ║
║            Press any key to Continue.            ║
╚══════════════════════════════════════════════════╝)");
  // The box stood until the key typed after it opened: the keys typed
  // before it are gone, and the display box, marking still on, waits again.
  EXPECT_GE(marking.rig.host.Now(), start + 60);
  EXPECT_TRUE(marking.rig.marks.On());
  EXPECT_EQ(Text(marking.rig.screen(), 11, 40, 73), "Fleer..........:  1989       548  ");
  EXPECT_NE(Text(marking.rig.screen(), 23, 2, 78).find("SPACE or INS to mark it owned,"),
            std::string::npos);
  EXPECT_EQ(Read(marking.file), "Griffey Jr.,Ken,Donruss,1989,33\n");
  // Once the other program is done, the same key marks the card.
  other.reset();
  EXPECT_FALSE(marking.rig.Run(SearchByName, "GRIF{Enter}{Down} "));
  EXPECT_EQ(Text(marking.rig.screen(), 11, 40, 73),
            "Fleer..........:  1989       548 \xE2\x88\x9A");
}

// The file damaged while the program runs: said when a box opens, once.
TEST(MarkingCards, AFileDamagedMeanwhileIsSaidOnceAndTheBoxIsAsWithoutACollection) {
  MarkingRig marking(kCards);
  std::ofstream(marking.file, std::ios::binary) << "Griffey Jr.,Ken\n";
  marking.rig.host.RecordFrames(true);
  // The box drops keys typed before it opens: the key that closes it comes
  // a second later.
  marking.rig.host.PushKeys("GRIF{Enter}");
  marking.rig.host.PushKey(Key::Char('x'), marking.rig.host.Now() + 1);
  EXPECT_FALSE(marking.rig.Run(SearchByName, "xGRIF{Enter}"));
  const auto first = marking.rig.FindFrame(ShowsCollectionBox);
  ASSERT_TRUE(first);
  EXPECT_NE(Text(marking.rig.FrameAt(*first), 10, 15, 64).find("collection.csv, line 1: 5"),
            std::string::npos);
  const auto after =
      marking.rig.FindFrame([](const TextScreen& f) { return !ShowsCollectionBox(f); }, *first);
  ASSERT_TRUE(after);
  EXPECT_FALSE(marking.rig.FindFrame(ShowsCollectionBox, *after));
  EXPECT_EQ(Text(marking.rig.screen(), 23, 23, 57), "Press any key to close Display Box.");
  EXPECT_EQ(Read(marking.file), "Griffey Jr.,Ken\n");
}

TEST(MarkingCards, TheYearListHasABarSpaceMarksAndTheTitleCounts) {
  MarkingRig marking(kCards, "Abbott,Jim,Upper Deck,1989,755\n");
  // 1989 has Donruss, Fleer, Topps Traded and Upper Deck; Upper Deck is
  // the fourth in the set box.
  EXPECT_FALSE(marking.rig.Run(SearchByYear, "1989{Enter}{Down}{Down}{Down}{Enter} {Enter}"));
  const TextScreen& s = marking.rig.screen();
  EXPECT_EQ(Block(s, 3, 40, 7, 76), R"(
╔══[Player List: 2 of 3 owned]════╦═╗
║ Ken Griffey Jr.             1 √ ║ ║
║ Gary Sheffield             13   ║↕║
║ Jim Abbott                755 √ ║ ║
╚═════════════════════════════════╩═╝)");
  // The bar moved on to the next player; Enter chose nothing.
  EXPECT_EQ(test::UniformAttr(s, 5, 41, 5, 73), 0x70);
  EXPECT_NE(Text(s, 24, 2, 78).find("Press P to print the want list"), std::string::npos);
  EXPECT_EQ(Read(marking.file),
            "last_name,first_name,set,year,card\n"
            "Abbott,Jim,Upper Deck,1989,755\n"
            "Griffey Jr.,Ken,Upper Deck,1989,1\n");
}

// In the year list Ins marks as Space does and the bar goes on; + and -
// count copies where the bar stands.
TEST(MarkingCards, TheYearListTakesInsAndCountsCopies) {
  MarkingRig marking(kCards);
  EXPECT_FALSE(marking.rig.Run(SearchByYear, "1989{Enter}{Down}{Down}{Down}{Enter}{Ins}++-{Up}-"));
  EXPECT_EQ(Block(marking.rig.screen(), 3, 40, 7, 76), R"(
╔══[Player List: 1 of 3 owned]════╦═╗
║ Ken Griffey Jr.             1   ║↓║
║ Gary Sheffield             13 √ ║ ║
║ Jim Abbott                755   ║ ║
╚═════════════════════════════════╩═╝)");
  // Once a row had the copies column, the header keeps it.
  EXPECT_EQ(Read(marking.file),
            "last_name,first_name,set,year,card,copies\n"
            "Sheffield,Gary,Upper Deck,1989,13\n");
  EXPECT_NE(Text(marking.rig.screen(), 23, 2, 78).find("SPACE or INS to mark, + or - for copies."),
            std::string::npos);
}

}  // namespace
}  // namespace vantrel
