// The whole collection at a glance: each year's sets with their cards
// owned, the totals, and a set's list a key away.

#include "cards/summary_screen.h"

#include <gtest/gtest.h>

#include <fstream>

#include "cards/search_fixture.h"

namespace vantrel {
namespace {

using test::Block;
using test::Text;

constexpr std::string_view kCards =
    "Griffey Jr.,Ken,Upper Deck,1989,1\n"
    "Griffey Jr.,Ken,Donruss,1989,33\n"
    "Sheffield,Gary,Upper Deck,1989,13\n"
    "Abbott,Jim,Upper Deck,1989,755\n"
    "Thomas,Frank,Leaf,1990,300\n";

struct SummaryRig {
  explicit SummaryRig(std::string_view owned) : rig(kCards) {
    std::ofstream(home / "collection.csv") << owned;
    EXPECT_EQ(collection.Load(), std::nullopt);
    rig.marks.Use(collection, rig.tables, rig.database.Reader());
  }
  test::SearchRig rig;
  const test::TempDir home;
  Collection collection{home / "collection.csv"};
};

TEST(CollectionSummary, EachYearsSetsTheirTotalsAndTheRowsThatNameNoCard) {
  SummaryRig summary(
      "Griffey Jr.,Ken,Upper Deck,1989,1,2\n"
      "Abbott,Jim,Upper Deck,1989,755\n"
      "Mantle,Mickey,Topps,1952,311\n");
  EXPECT_FALSE(summary.rig.Run(ShowCollectionSummary, ""));
  const TextScreen& s = summary.rig.screen();
  EXPECT_EQ(Block(s, 3, 3, 12, 77), R"(
░╔══[Collection: 2 of 5 cards owned]══════════════════════════════════════╗
 ║ Year  Card set         Owned of  Cards Share  Owned of the set         ║
 ╠══════════════════════════════════════════════════════════════════════╦═╣
 ║ 1989  Donruss              0 of      1    0%  ░░░░░░░░░░░░░░░░░░░░   ║↓║
 ║ 1989  Upper Deck           2 of      3   66%  █████████████░░░░░░░   ║ ║
 ║ 1989  All sets             2 of      4   50%  ██████████░░░░░░░░░░   ║ ║
 ║ 1990  Leaf                 0 of      1    0%  ░░░░░░░░░░░░░░░░░░░░   ║ ║
 ║ 1990  All sets             0 of      1    0%  ░░░░░░░░░░░░░░░░░░░░   ║ ║
 ║       All years            2 of      5   40%  ████████░░░░░░░░░░░░   ║ ║
 ╚══[1 row of the file names no card: kept as written]══════════════════╩═╝)");
  EXPECT_EQ(test::UniformAttr(s, 6, 5, 6, 74), 0x70);  // the bar on the first set
  EXPECT_EQ(test::Rows(s, 23, 24), R"(
       Press ↑ ↓ PgUp PgDn HOME END to scroll, ENTER to list a Card Set.
                     Press ESC to return to the Main Menu.)");
}

// Enter on a set lists it to mark; back at the summary its count has moved.
// A total lists nothing: Enter on it sounds the refusal tone.
TEST(CollectionSummary, EnterListsASetToMarkAndTheCountFollows) {
  SummaryRig summary("Griffey Jr.,Ken,Upper Deck,1989,1\n");
  // Upper Deck, the second row: Griffey, then Sheffield marked.
  EXPECT_FALSE(summary.rig.Run(ShowCollectionSummary, "{Down}{Enter}{Down} "));
  EXPECT_EQ(Text(summary.rig.screen(), 3, 43, 72), "[Player List: 2 of 3 owned]═══");
  EXPECT_FALSE(summary.rig.Run(ShowCollectionSummary, "{Down}{Enter}{Esc}"));
  EXPECT_EQ(Text(summary.rig.screen(), 7, 6, 49), "1989  Upper Deck           2 of      3   66%");
  summary.rig.host.ClearTones();
  EXPECT_FALSE(summary.rig.Run(ShowCollectionSummary, "{Down}{Down}{Enter}"));
  EXPECT_EQ(summary.rig.host.Tones().size(), 1U);
  EXPECT_EQ(Text(summary.rig.screen(), 24, 22, 58), "Press ESC to return to the Main Menu.");
  EXPECT_TRUE(summary.rig.Run(ShowCollectionSummary, "{Esc}"));
}

}  // namespace
}  // namespace vantrel
