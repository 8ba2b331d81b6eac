// Rows matched to the database's cards: by set, year and number, and by the
// player's name in the forms a collector writes it.

#include "cards/owned_cards.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string_view>

#include "cards/search_fixture.h"

namespace vantrel {
namespace {

TEST(NamesAgree, EveryFormOfThePlayersName) {
  struct Case {
    RowName name;
    std::string_view lastName;
    std::string_view firstName;
    bool agree;
  };
  const Case cases[] = {
      {{"GRIFFEY JR.", "KEN", ""}, "Griffey Jr.", "Ken", true},
      {{"griffey", "ken", ""}, "Griffey Jr.", "Ken", true},
      {{"Griffey", "Kenny", ""}, "Griffey Jr.", "Ken", true},  // a form of the first name
      {{"Griffey", "K.", ""}, "Griffey Jr.", "Ken", true},     // an initial
      {{"Griffey", "", ""}, "Griffey Jr.", "Ken", true},
      {{"Griffey", "George", ""}, "Griffey Jr.", "Ken", false},
      {{"Griffy", "Ken", ""}, "Griffey Jr.", "Ken", false},
      {{"", "Ken", ""}, "Griffey Jr.", "Ken", false},  // a last name is needed
      {{"ONeill", "Paul", ""}, "O'Neill", "Paul", true},
      {{"vanslyke", "andy", ""}, "Van Slyke", "Andy", true},
      {{"Galarraga", "Andrés", ""}, "Galarraga", "Andres", true},
      {{"Johnson", "Randy", ""}, "Johnson", "Randy (1989)", true},
      {{"", "", "Ken Griffey Jr."}, "Griffey Jr.", "Ken", true},
      {{"", "", "Griffey Jr., Ken"}, "Griffey Jr.", "Ken", true},
      {{"", "", "GRIFFEY"}, "Griffey Jr.", "Ken", true},
      {{"", "", "Andy Van Slyke"}, "Van Slyke", "Andy", true},
      {{"", "", "Ken Griffey, Jr."}, "Griffey Jr.", "Ken", true},
      {{"", "", "Ken Griffey Sr."}, "Griffey Jr.", "Ken", true},  // the suffix is not weighed
      {{"", "", "Barry Bonds"}, "Griffey Jr.", "Ken", false},
      {{"", "", ""}, "Griffey Jr.", "Ken", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NamesAgree(c.name, c.lastName, c.firstName), c.agree)
        << c.name.lastName << "|" << c.name.firstName << "|" << c.name.wholeName;
  }
}

// Two cards of two players each, and one of a player alone: at 1981 Topps
// 244 two players, at 1982 Topps 100 two names that fold alike.
constexpr std::string_view kSharedCards =
    "Griffey Jr.,Ken,Upper Deck,1989,1\n"
    "Landrum,Tito,Topps,1981,244\n"
    "Olmsted,Al,Topps,1981,244\n"
    "Smith,John,Topps,1982,100\n"
    "Smith Jr.,John,Topps,1982,100\n";

// A card of several players has one number; two players' names can fold
// alike. The number names the card, the name the player on it.
TEST(CardFinder, OneCardOrWhyNone) {
  test::SearchRig rig(kSharedCards);
  ASSERT_EQ(OpenDataFiles(rig.folder(), rig.files), std::nullopt);
  const CardFinder finder(rig.tables, rig.database.Reader());
  struct Case {
    int setNumber, year, cardNo;
    RowName name;
    RowMatch::Kind kind;
    std::string who;  // matched: the player's last name; else the reason
  };
  const Case cases[] = {
      {11, 1989, 1, {"GRIFFEY", "KEN", ""}, RowMatch::Kind::kMatched, "Griffey Jr."},
      {11, 1989, 1, {}, RowMatch::Kind::kMatched, "Griffey Jr."},
      {9, 1981, 244, {"", "", "al olmsted"}, RowMatch::Kind::kMatched, "Olmsted"},
      {9,
       1981,
       244,
       {},
       RowMatch::Kind::kSeveral,
       "several players could be meant: 1981 Topps 244 is the rookie card of Tito Landrum and Al "
       "Olmsted"},
      {9, 1982, 100, {"Smith Jr.", "John", ""}, RowMatch::Kind::kMatched, "Smith Jr."},
      {9,
       1982,
       100,
       {"SMITH", "John", ""},
       RowMatch::Kind::kSeveral,
       "several players could be meant: 1982 Topps 100 is the rookie card of John Smith and John "
       "Smith Jr."},
      {11,
       1989,
       2,
       {"Griffey", "Ken", ""},
       RowMatch::Kind::kNoSuchCard,
       "no such card: the card database has no rookie card 1989 Upper Deck 2"},
      {11,
       1989,
       1,
       {"Bonds", "Barry", ""},
       RowMatch::Kind::kNoSuchCard,
       "no such card: 1989 Upper Deck 1 is the rookie card of Ken Griffey Jr."},
  };
  for (const Case& c : cases) {
    const RowMatch match = finder.Match(c.setNumber, c.year, c.cardNo, c.name);
    SCOPED_TRACE(c.who);
    EXPECT_EQ(match.kind, c.kind);
    if (match.kind == RowMatch::Kind::kMatched) {
      EXPECT_EQ(finder.RowOf(match.card)->lastName, c.who);
    } else {
      EXPECT_EQ(match.why, c.who);
    }
  }
  rig.files.CloseAll();
}

// A change counts again only the rows at the changed card's place: what it
// counts must be what a count of the whole file gives, with rows of two
// players at one place, rows that name no card there, and another
// program's change between two.
TEST(OwnedCollection, EachChangeCountsAsTheWholeFileCounts) {
  test::SearchRig rig(kSharedCards);
  ASSERT_EQ(OpenDataFiles(rig.folder(), rig.files), std::nullopt);
  const std::filesystem::path file = rig.folder() / "owned.csv";
  std::ofstream(file) << "Landrum,Tito,Topps,1981,244,2\n"
                         "SMITH,John,Topps,1982,100\n"   // either Smith: names no card
                         "Bonds,Barry,Topps,1981,244\n"  // no card of his there
                         "Bonds,Barry,Fleer,1987,604\n";
  Collection collection(file);
  ASSERT_EQ(collection.Load(), std::nullopt);
  OwnedCollection owned(collection, rig.tables, rig.database.Reader());
  ASSERT_EQ(owned.Reload(), std::nullopt);

  const auto key = [&](int set, int year, int cardNo, std::string_view lastName) {
    for (const YearEntry& entry : rig.tables.YearTable()) {
      const CardKey card{entry.playerRecNo, entry.setNumber, entry.year, entry.cardNo};
      if (CardPlace::Of(card) == CardPlace{set, year, cardNo} &&
          owned.Finder().RowOf(card)->lastName == lastName)
        return card;
    }
    ADD_FAILURE() << lastName;
    return CardKey{};
  };
  const CardKey landrum = key(9, 1981, 244, "Landrum");
  const CardKey olmsted = key(9, 1981, 244, "Olmsted");
  const CardKey smithJr = key(9, 1982, 100, "Smith Jr.");
  const CardKey griffey = key(11, 1989, 1, "Griffey Jr.");
  const auto counted = [&] {
    Collection fresh(file);
    EXPECT_EQ(fresh.Load(), std::nullopt);
    return OwnedCards(fresh, owned.Finder());
  };
  const auto expectCounted = [&](std::string_view step) {
    SCOPED_TRACE(step);
    const OwnedCards whole = counted();
    EXPECT_EQ(owned.Owned().All(), whole.All());
    EXPECT_EQ(owned.Owned().Unmatched(), whole.Unmatched());
  };
  const auto set = [](int copies) { return [copies](int) { return copies; }; };
  expectCounted("read");
  EXPECT_EQ(owned.Owned().Copies(landrum), 2);
  EXPECT_EQ(owned.Owned().Unmatched(), 3);

  ASSERT_EQ(owned.Change({{olmsted, set(1)}}), std::nullopt);
  expectCounted("a second player's card at a place");
  ASSERT_EQ(owned.Change({{landrum, set(0)}, {smithJr, set(3)}}), std::nullopt);
  expectCounted("two places at once");
  EXPECT_EQ(owned.Owned().Copies(landrum), 0);
  EXPECT_EQ(owned.Owned().Copies(smithJr), 3);

  Collection other(file);
  ASSERT_EQ(other.SetOwned({"Griffey Jr.", "Ken", 11, 1989, 1}, true), std::nullopt);
  ASSERT_EQ(owned.Change({{smithJr, [](int now) { return now - 1; }}}), std::nullopt);
  expectCounted("after another program's mark");
  EXPECT_EQ(owned.Owned().Copies(griffey), 1);
  EXPECT_EQ(owned.Owned().Copies(smithJr), 2);
  rig.files.CloseAll();
}

}  // namespace
}  // namespace vantrel
