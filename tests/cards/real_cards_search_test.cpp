// Well-known rookie cards found through the program's own searches, on a
// database imported from the public card lists when a copy sits beside the
// project.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "cards/name_search.h"
#include "cards/search_fixture.h"
#include "cards/year_search.h"
#include "database_files.h"
#include "import.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using test::SearchRig;
using test::Text;

const fs::path kCollection = fs::path(VANTREL_CARDLISTS_DIR);

std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

bool ShowsDisplayBox(const TextScreen& s) {
  return Text(s, 3, 44, 68) == "[Rookie Card Display Box]";
}

class RealCards : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!fs::is_directory(kCollection)) return;
    const rookdb::ImportResult imported = rookdb::ImportCardLists(kCollection);
    test::TempDir dir;
    const rookdb::BuildOutcome built = rookdb::BuildDatabase(imported.Rows);
    ASSERT_TRUE(built.Db) << built.Errors.front().Message;
    rookdb::WriteDatabase(*built.Db, dir.path());
    rig_ = new SearchRig(std::move(dir));
    rig_->host.RecordFrames(true);
  }
  static void TearDownTestSuite() {
    delete rig_;
    rig_ = nullptr;
  }
  void SetUp() override {
    if (!fs::is_directory(kCollection))
      GTEST_SKIP() << "no copy of the card lists at " << kCollection;
    ASSERT_NE(rig_, nullptr);
  }

  // Types `typed` at the name field and picks `player` from the selection
  // box, as a user would; the display box shown for him.
  static std::optional<TextScreen> DisplayBoxOf(std::string_view typed, std::string_view player) {
    const std::size_t before = rig_->host.Frames().size();
    rig_->Run(SearchByName, std::string(typed) + "{Enter}{Esc}");
    if (const auto alone = rig_->FindFrame(ShowsDisplayBox, before)) {
      return rig_->FrameAt(*alone);
    }
    int at = 0;
    for (int i = 1; i <= kMatchCapacity && at == 0; ++i)
      if (rig_->tables.MatchNames[static_cast<std::size_t>(i)] == player) at = i;
    if (at == 0) return std::nullopt;
    std::string keys = std::string(typed) + "{Enter}";
    for (int i = 1; i < at; ++i) keys += "{Down}";
    const std::size_t start = rig_->host.Frames().size();
    rig_->Run(SearchByName, keys + "{Enter}x");
    const auto shown = rig_->FindFrame(ShowsDisplayBox, start);
    if (!shown) return std::nullopt;
    return rig_->FrameAt(*shown);
  }

  static SearchRig* rig_;
};

SearchRig* RealCards::rig_ = nullptr;

TEST_F(RealCards, TheNameSearchFindsWellKnownRookieCards) {
  struct Card {
    std::string_view typed, player;
    int row;  // of the set in the display box
    std::string_view shown;
  };
  const Card cards[] = {
      {"BONDS", "Barry Bonds", 11, "Fleer..........:  1987        604"},
      {"clemens", "Roger Clemens", 12, "Fleer Update...:  1984        U27"},
      {"GRIFFEY JR", "Ken Griffey Jr.", 9, "Donruss........:  1989         33"},
      {"RIPKEN", "Cal Ripken Jr.", 11, "Fleer..........:  1982        176"},
      {"BOYD", "Dennis Boyd", 9, "Donruss........:  1984        457"},
  };
  for (const Card& card : cards) {
    SCOPED_TRACE(card.player);
    const auto box = DisplayBoxOf(card.typed, card.player);
    ASSERT_TRUE(box);
    EXPECT_EQ(Trimmed(Text(*box, 4, 40, 73)), "Name: " + std::string(card.player));
    EXPECT_EQ(Text(*box, card.row, 40, 72), card.shown);
  }
}

TEST_F(RealCards, TheYearSearchListsBarryBondsInThe1987FleerSet) {
  rig_->Run(SearchByYear, "1987{Enter}");
  // The set box offers the year's sets; pick Fleer.
  int fleer = 0;
  for (int row = 7; row <= 18 && fleer == 0; ++row)
    if (Trimmed(Text(rig_->screen(), row, 26, 43)) == "Fleer") fleer = row - 6;
  ASSERT_NE(fleer, 0);
  std::string keys = "1987{Enter}";
  for (int i = 1; i < fleer; ++i) keys += "{Down}";
  // A key for the box that says a list was cut, should one come.
  rig_->Run(SearchByYear, keys + "{Enter}x");
  std::string bonds = " Barry Bonds";
  bonds.resize(26, ' ');
  bonds += " 604";
  bool found = false;
  for (int i = 1; i <= kMatchCapacity && !found; ++i)
    found = rig_->tables.MatchNames[static_cast<std::size_t>(i)] == bonds;
  EXPECT_TRUE(found);
  EXPECT_EQ(Text(rig_->screen(), 3, 43, 70), "[Player & Card No. List Box]");
}

}  // namespace
}  // namespace vantrel
