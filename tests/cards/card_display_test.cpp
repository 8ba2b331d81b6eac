#include "cards/card_display.h"

#include <gtest/gtest.h>

#include "cards/name_search.h"
#include "cards/search_fixture.h"

namespace vantrel {
namespace {

using test::Block;
using test::SearchRig;
using test::Text;

bool ShowsDisplayBox(const TextScreen& s) {
  return Text(s, 3, 44, 68) == "[Rookie Card Display Box]";
}

// A player with a card in each of the four sets the record holds, and one
// in Topps, which the record does not hold.
constexpr std::string_view kBonds =
    "Bonds,Barry,Fleer,1987,604\n"
    "Bonds,Barry,Donruss,1984,33\n"
    "Bonds,Barry,Donruss Rookies,1984,5\n"
    "Bonds,Barry,Fleer Update,1986,12\n"
    "Bonds,Barry,Topps,1987,320\n";

TEST(ShowCardBox, ShowsTheYearAndNumberOfEachSetTheRecordHolds) {
  SearchRig rig(kBonds);
  rig.host.RecordFrames(true);
  // One match: straight to the box, which any key closes.
  EXPECT_FALSE(rig.Run(SearchByName, "BONDS{Enter}x"));
  const auto box = rig.FrameWhere(ShowsDisplayBox);
  ASSERT_TRUE(box);
  EXPECT_EQ(Block(*box, 3, 38, 20, 74), R"(
╔═════[Rookie Card Display Box]═════╗
║ Name: Barry Bonds                 ║
║                                   ║
║                   Year        No. ║
║                   ─────────────── ║
║ Bowman.........:                  ║
║ Donruss........:  1984         33 ║
║ Donruss Rookies:  1984          5 ║
║ Fleer..........:  1987        604 ║
║ Fleer Update...:  1986        U12 ║
║ Leaf...........:                  ║
║ Score..........:                  ║
║ Score Traded...:                  ║
║ Topps..........:                  ║
║ Topps Traded...:                  ║
║ Upper Deck.....:                  ║
║ Upper Deck Ext.:                  ║
╚═══════════ Press any key ═════════╝)");
  // Labels yellow on blue, values bright white on blue.
  EXPECT_EQ(test::UniformAttr(*box, 8, 40, 19, 55), 0x1E);
  EXPECT_EQ(test::UniformAttr(*box, 4, 46, 4, 56), 0x1F);
  EXPECT_EQ(test::UniformAttr(*box, 9, 58, 12, 61), 0x1F);
  EXPECT_EQ(test::UniformAttr(*box, 9, 69, 12, 72), 0x1F);
  EXPECT_EQ(test::UniformAttr(*box, 20, 50, 20, 64), 0x1F);
  EXPECT_EQ(Text(*box, 23, 23, 57), "Press any key to close Display Box.");
  EXPECT_EQ(Text(*box, 24, 2, 78), std::string(77, ' '));
  // Closed: what it covered is back, and the field waits again.
  std::string shade;
  for (int i = 0; i < 37; ++i) shade += "░";
  EXPECT_EQ(Text(rig.screen(), 4, 38, 74), shade);
  EXPECT_EQ(Text(rig.screen(), 5, 18, 34), std::string(17, ' '));
  EXPECT_EQ(Text(rig.screen(), 23, 8, 72),
            "Enter Player's last name (3 digits min.) and press the ENTER key.");
}

// The box straight from a record, for values a checklist cannot make.
struct Shown {
  TextScreen screen;
};
Shown ShowRecord(const PlayerRecord& record, std::string_view key = "x") {
  SearchRig rig("Abbott,Jim,Fleer,1989,1\n");
  rig.host.RecordFrames(true);
  rig.host.PushKeys(key);
  ShowCardBox(rig.m, record);
  const auto box = rig.FrameWhere(ShowsDisplayBox);
  EXPECT_TRUE(box);
  EXPECT_EQ(rig.host.KeysLeft(), 0u);
  return {box ? *box : rig.m.screen};
}

TEST(ShowCardBox, AYearOfNoneHidesTheNumberAndANumberOfNoneShows) {
  PlayerRecord record;
  record.lastName = PadField("Doe", 15);
  record.firstName = PadField("John", 13);
  record.Card(CardSet::kDonruss).year = 0;  // no card, whatever the number says
  record.Card(CardSet::kDonruss).cardNo = 7;
  record.Card(CardSet::kFleer).year = 1985;
  record.Card(CardSet::kFleer).cardNo = 0;
  record.Card(CardSet::kFleerUpdate).year = 1990;
  record.Card(CardSet::kFleerUpdate).cardNo = 7;
  const Shown shown = ShowRecord(record);
  EXPECT_EQ(Text(shown.screen, 9, 40, 72), "Donruss........:" + std::string(17, ' '));
  EXPECT_EQ(Text(shown.screen, 10, 40, 72), "Donruss Rookies:" + std::string(17, ' '));
  EXPECT_EQ(Text(shown.screen, 11, 40, 72), "Fleer..........:  1985          0");
  EXPECT_EQ(Text(shown.screen, 12, 40, 72), "Fleer Update...:  1990         U7");
}

TEST(ShownCard, TheFourSetsOfTheRecordAndNoneElsewhere) {
  PlayerRecord record;
  record.lastName = PadField("Doe", 15);
  record.firstName = PadField("John", 13);
  record.Card(CardSet::kDonrussRookies) = {1988, 41};
  record.Card(CardSet::kFleerUpdate) = {1990, 132};
  record.Card(CardSet::kTopps) = {1985, 7};  // not read from the record
  std::string sets;                          // year and number of sets 1 to 12, "0,0" for none
  for (const CardSetInfo& set : CardSets()) {
    const std::optional<SetCard> card = ShownCard(record, set.set);
    sets += card ? std::to_string(card->year) + "," + MarkedCardNo(card->cardNo, set.SetNumber())
                 : "0,0";
    sets += " ";
  }
  EXPECT_EQ(sets, "0,0 0,0 1988,41 0,0 1990,U132 0,0 0,0 0,0 0,0 0,0 0,0 0,0 ");
}

TEST(ShowCardBox, AnyKeyClosesItAndGivesBackTheScreen) {
  for (std::string_view key : {"{Esc}", "{Enter}", "{F1}", "{Down}", "a", " "}) {
    SCOPED_TRACE(key);
    SearchRig rig(kBonds);
    test::PatternScreen(rig.m.screen);
    const DisplayMemory before = rig.m.screen.Memory();
    PlayerRecord bonds;
    bonds.lastName = PadField("Bonds", 15);
    rig.host.PushKeys(key);
    ShowCardBox(rig.m, bonds);
    EXPECT_EQ(rig.host.KeysLeft(), 0u);
    EXPECT_EQ(rig.m.screen.Memory().bytes, before.bytes);
  }
}

TEST(ShowCardBox, ShortensOnlyANameThatWouldTouchTheFrame) {
  struct Case {
    std::string_view first, last, shown;
  };
  const Case cases[] = {
      {"Christopher", "Featherstonhau", "Christopher Featherstonhau"},      // 26
      {"Maximillianu", "Featherstonhaug", "Maximillianu Featherstonhaug"},  // 28: fits
      {"Maximillianus", "Featherstonhaug", "M. Featherstonhaug"},           // 29: up to the frame
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    PlayerRecord record;
    record.lastName = PadField(c.last, 15);
    record.firstName = PadField(c.first, 13);
    const Shown shown = ShowRecord(record);
    std::string expected(c.shown);
    expected.resize(28, ' ');
    EXPECT_EQ(Text(shown.screen, 4, 46, 73), expected);
    EXPECT_EQ(Text(shown.screen, 4, 74, 74), "║");
  }
}

}  // namespace
}  // namespace vantrel
