#include "cards/name_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/search_fixture.h"

namespace vantrel {
namespace {

using test::SearchRig;
using test::Text;

std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  return s;
}

std::string Repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

bool ShowsSelectionBox(const TextScreen& s) {
  return Text(s, 6, 23, 44) == "[Rookie Selection Box]";
}
bool ShowsDisplayBox(const TextScreen& s) {
  return Text(s, 3, 44, 68) == "[Rookie Card Display Box]";
}
bool ShowsNotFound(const TextScreen& s) { return Text(s, 12, 12, 66) == kNameNotFound; }

// What the user saw after typing a name: the names in the selection box, the
// name in the display box, or the not-found box.
std::string Outcome(const SearchRig& rig) {
  const auto seen = rig.FrameWhere([](const TextScreen& s) {
    return ShowsSelectionBox(s) || ShowsDisplayBox(s) || ShowsNotFound(s);
  });
  if (!seen) return "nothing";
  if (ShowsNotFound(*seen)) return "not found";
  if (ShowsDisplayBox(*seen)) return "display: " + Trimmed(Text(*seen, 4, 46, 73));
  std::string names;
  for (int row = 7; seen->Char(row, 20) != 0xC8; ++row)  // down to the bottom corner
    names += (names.empty() ? "" : "|") + Trimmed(Text(*seen, row, 21, 46));
  return names;
}

constexpr std::string_view kRoses =
    "Rose,Pete,Fleer,1984,1\n"
    "Rosen,Al,Donruss,1983,12\n"
    "Ross,Gary,Donruss,1985,40\n"
    "Rosario,Vic,Fleer Update,1986,99\n"
    "Roberts,Bip,Donruss Rookies,1986,7\n"
    "Fitzgeraldsonns,Tom,Fleer,1988,5\n"
    "Abbott,Jim,Fleer,1989,1\n";

TEST(SearchByName, DrawsTheSearchBoxAndWaitsAtTheEmptyField) {
  SearchRig rig(kRoses);
  EXPECT_FALSE(rig.Run(SearchByName, ""));
  EXPECT_EQ(test::Rows(rig.screen(), 1, 7), R"(
                                    VANTREL
░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░░╔══[Search by name]═══════════╗░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░ ║                             ║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░ ║ Last name:                  ║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░ ╚═════════════════════════════╝░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░                              ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░)");
  EXPECT_EQ(test::Rows(rig.screen(), 23, 24), R"(
       Enter Player's last name (3 digits min.) and press the ENTER key.
                     Press ESC to return to the Main Menu.)");
  EXPECT_EQ(test::UniformAttr(rig.screen(), 4, 6, 5, 34), 0x70);
  EXPECT_EQ(rig.screen().Attr(23, 8), 48);
  EXPECT_TRUE(rig.screen().Memory().cursorVisible);
  EXPECT_EQ(rig.screen().Memory().cursorRow, 5);
  EXPECT_EQ(rig.screen().Memory().cursorColumn, 18);
  // The data files are open only while the search runs.
  EXPECT_FALSE(rig.files.AnyOpen());
}

TEST(SearchByName, MatchesTheFirstLettersOfTheLastName) {
  struct Case {
    std::string_view typed, seen;
  };
  const Case cases[] = {
      {"ROS", "Vic Rosario|Pete Rose|Al Rosen|Gary Ross"},
      {"ros", "Vic Rosario|Pete Rose|Al Rosen|Gary Ross"},  // put into capitals first
      {"rOsE", "Pete Rose|Al Rosen"},
      {"ROSE ", "display: Pete Rose"},  // the blank must be in the key too
      {"ROSEN", "display: Al Rosen"},
      {"OSE", "not found"},  // a beginning, not a part
      {"FITZGERALDSONN", "display: Tom Fitzgeraldsonns"},  // all 14 of the key
      {"FITZGERALDSONNS", "not found"},  // 15 characters: longer than any key
      {"ZOR", "not found"},  // beyond every first letter: the whole index scanned
      {"{AB", "not found"},
      {"ABB", "display: Jim Abbott"},  // the first entry
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    SearchRig rig(kRoses);
    rig.host.RecordFrames(true);
    // Esc closes whichever box comes; then the field waits again.
    EXPECT_FALSE(rig.Run(SearchByName, std::string(c.typed) + "{Enter}{Esc}"));
    EXPECT_EQ(Outcome(rig), c.seen);
    EXPECT_EQ(rig.host.KeysLeft(), 0u);
    EXPECT_EQ(Text(rig.screen(), 5, 18, 34), std::string(17, ' '));  // the field emptied
  }
}

TEST(MatchPlayers, ComparesTheFirstCharacterAsStored) {
  // A key whose first letter is small (not so in valid data) never matches:
  // only its later letters are put into capitals.
  EXPECT_TRUE(NameKeyMatches("Rosen         ", "ROSE", 'R'));
  EXPECT_FALSE(NameKeyMatches("rosen         ", "ROSE", 'R'));
  EXPECT_TRUE(NameKeyMatches("RoSeN         ", "ROSEN", 'R'));
  EXPECT_TRUE(NameKeyMatches("Rosen         ", "ROSEN ", 'R'));
  EXPECT_FALSE(NameKeyMatches("Rosen         ", "ROSENX", 'R'));
}

TEST(MatchPlayers, FillsTheMatchTablesInIndexOrderAndShowsTheNotice) {
  SearchRig rig(kRoses);
  rig.files.CloseAll();
  OpenDataFiles(rig.context);
  const MatchCount found = MatchPlayers(rig.context, "ROSE", 'R');
  EXPECT_EQ(found.count, 2);
  EXPECT_FALSE(found.cut);
  EXPECT_EQ(rig.tables.MatchNames[1], "Pete Rose");
  EXPECT_EQ(rig.tables.MatchNames[2], "Al Rosen");
  EXPECT_EQ(TrimTrailingBlanks(rig.tables.MatchRecords[2].LastName), "Rosen");
  EXPECT_EQ(rig.tables.MatchRecords[2].DonrussNo, 12);
  // The record numbers address ROOK.DAT (players sorted by name).
  EXPECT_EQ(rig.tables.MatchRecNo[1], 5);
  EXPECT_EQ(rig.tables.MatchRecNo[2], 6);
  EXPECT_EQ(Text(rig.screen(), 23, 25, 54), "Searching Rookie Card Database");
  EXPECT_EQ(rig.screen().Attr(23, 25), 180);
}

TEST(SearchByName, NoMatchSaysSoInAMessageBoxAndAsksAgain) {
  SearchRig rig(kRoses);
  rig.host.RecordFrames(true);
  EXPECT_FALSE(rig.Run(SearchByName, "XYZ{Enter}{Enter}"));
  const auto box = rig.FrameWhere(ShowsNotFound);
  ASSERT_TRUE(box);
  EXPECT_EQ(Text(*box, 11, 10, 68), "╔" + Repeat("═", 57) + "╗");
  EXPECT_EQ(Text(*box, 12, 10, 68),
            "║ Name not found in Donruss or Fleer sets! (1981 to 1991) ║");
  EXPECT_EQ(Text(*box, 13, 10, 68), "╚" + Repeat("═", 21) + " Press any key  " + Repeat("═", 20) + "╝");
  EXPECT_EQ(test::UniformAttr(*box, 11, 10, 13, 68), 78);
  ASSERT_FALSE(rig.host.Tones().empty());
  EXPECT_EQ(rig.host.Tones().front().hertz, 200);
  // Back at the empty field, with its status texts.
  EXPECT_EQ(Text(rig.screen(), 11, 10, 68).find("Name not found"), std::string::npos);
  EXPECT_EQ(Text(rig.screen(), 5, 18, 34), std::string(17, ' '));
  EXPECT_EQ(Trimmed(Text(rig.screen(), 23, 2, 78)),
            "Enter Player's last name (3 digits min.) and press the ENTER key.");
}

}  // namespace
}  // namespace vantrel
