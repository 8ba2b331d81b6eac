#include "cards/name_search.h"

#include <gtest/gtest.h>

#include <algorithm>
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
// The message's 46 characters from column 17.
bool ShowsNotFound(const TextScreen& s) { return Text(s, 12, 17, 62) == kNameNotFound; }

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
  for (int row = 7; seen->Char(row, 20) != 0xC8; ++row) {  // down to the bottom corner
    if (!names.empty()) names += '|';
    names += Trimmed(Text(*seen, row, 21, 46));
  }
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
      {"ROSE ", "display: Pete Rose"},   // the blank must be in the key too
      {"  ROSEN", "display: Al Rosen"},  // no name begins with one: refused
      {"ROSEN", "display: Al Rosen"},
      {"OSE", "not found"},                                 // a beginning, not a part
      {"FITZGERALDSONN", "display: Tom Fitzgeraldsonns"},   // all 14 of the key
      {"FITZGERALDSONNS", "display: Tom Fitzgeraldsonns"},  // 15 letters: the key's 14 begin them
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

// A database replaced after start-up, even between the menu and the opening
// of the files, is refused once the search has opened them: the tables
// loaded at start-up belong to the old files.
TEST(SearchByName, FilesReplacedSinceStartUpAreRefusedOnceOpened) {
  for (std::string_view replaced : kDataFiles) {
    SearchRig rig(kRoses);
    rig.database.ExpectFiles(StampDatabase(rig.folder()));
    rig.host.RecordFrames(true);
    const std::filesystem::path file = rig.folder() / replaced;
    test::WriteBytes(rig.folder() / "copy", test::ReadBytes(file));
    std::filesystem::rename(rig.folder() / "copy", file);  // the same bytes, a new file
    EXPECT_TRUE(rig.Run(SearchByName, "x"));
    EXPECT_EQ(rig.exitStatus, 0) << replaced;
    const TextScreen box = rig.FrameAt(rig.host.Frames().size() - 1);
    EXPECT_EQ(Trimmed(Text(box, 9, 15, 64)),
              "This program cannot use the " + std::string(replaced) + " file.")
        << replaced;
    EXPECT_EQ(Trimmed(Text(box, 10, 15, 64)), "It was replaced while the program ran.") << replaced;
    EXPECT_EQ(rig.host.KeysLeft(), 0u) << replaced;  // the box's key
  }
}

TEST(MatchPlayers, ComparesTheFirstCharacterAsStored) {
  // A key whose first letter is small (not so in valid data) never matches:
  // only its later letters are put into capitals.
  EXPECT_TRUE(NameKeyMatches("Rosen         ", "ROSE"));
  EXPECT_FALSE(NameKeyMatches("rosen         ", "ROSE"));
  EXPECT_TRUE(NameKeyMatches("RoSeN         ", "ROSEN"));
  EXPECT_TRUE(NameKeyMatches("Rosen         ", "ROSEN "));
  EXPECT_FALSE(NameKeyMatches("Rosen         ", "ROSENX"));
}

TEST(MatchPlayers, FindsThePlayersInIndexOrderAndShowsTheNotice) {
  SearchRig rig(kRoses);
  ASSERT_EQ(OpenDataFiles(rig.folder(), rig.files), std::nullopt);
  const OrFault<MatchList> found = MatchPlayers(rig.context, "ROSE");
  ASSERT_TRUE(found);
  const std::vector<PlayerMatch>& matches = found->matches;
  ASSERT_EQ(matches.size(), 2u);
  EXPECT_FALSE(found->cut);
  EXPECT_EQ(found->lines[0], "Pete Rose");
  EXPECT_EQ(found->lines[1], "Al Rosen");
  EXPECT_EQ(TrimTrailingBlanks(matches[1].player.lastName), "Rosen");
  EXPECT_EQ(matches[1].player.Card(CardSet::kDonruss).cardNo, 12);
  // The record numbers address ROOK.DAT (players sorted by name).
  EXPECT_EQ(matches[0].playerRecNo, 5);
  EXPECT_EQ(matches[1].playerRecNo, 6);
  EXPECT_EQ(Text(rig.screen(), 23, 25, 54), "Searching Rookie Card Database");
  EXPECT_EQ(rig.screen().Attr(23, 25), 180);
}

TEST(SearchByName, NoMatchSaysSoInAMessageBoxAndAsksAgain) {
  SearchRig rig(kRoses);
  rig.host.RecordFrames(true);
  EXPECT_FALSE(rig.Run(SearchByName, "XYZ{Enter}{Enter}"));
  const auto box = rig.FrameWhere(ShowsNotFound);
  ASSERT_TRUE(box);
  EXPECT_EQ(Text(*box, 11, 15, 64), "╔" + Repeat("═", 48) + "╗");
  EXPECT_EQ(Text(*box, 12, 15, 64), "║ Name not found in any card set! (1981 to 1991) ║");
  EXPECT_EQ(Text(*box, 13, 15, 64),
            "╚" + Repeat("═", 16) + " Press any key  " + Repeat("═", 16) + "╝");
  EXPECT_EQ(test::UniformAttr(*box, 11, 15, 13, 64), 78);
  ASSERT_FALSE(rig.host.Tones().empty());
  EXPECT_EQ(rig.host.Tones().front().hertz, 200);
  // Back at the empty field, with its status texts.
  EXPECT_EQ(Text(rig.screen(), 11, 10, 68).find("Name not found"), std::string::npos);
  EXPECT_EQ(Text(rig.screen(), 5, 18, 34), std::string(17, ' '));
  EXPECT_EQ(Trimmed(Text(rig.screen(), 23, 2, 78)),
            "Enter Player's last name (3 digits min.) and press the ENTER key.");
}

// The selection box as it should look: frame, items, divider, indicator.
std::string SelectionPicture(const std::vector<std::string>& items, int rows,
                             std::string_view indicator, int indicatorRow) {
  std::string out = "\n╔══[Rookie Selection Box]══╦═╗";
  for (int r = 1; r <= rows; ++r) {
    std::string item = items[static_cast<std::size_t>(r - 1)];
    item.resize(24, ' ');
    out += "\n║ " + item + " ║" + std::string(r == indicatorRow ? indicator : " ") + "║";
  }
  return out + "\n╚══════════════════════════╩═╝";
}

TEST(ShowRookieCards, TheSelectionBoxIsAsHighAsTheMatchesUpToThirteen) {
  for (int count = 2; count <= 14; ++count) {
    SCOPED_TRACE(count);
    std::string checklist;
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
      const std::string last = std::string("Hill") + static_cast<char>('a' + i);
      checklist += last + ",Tom,Fleer,1985," + std::to_string(i + 1) + "\n";
      names.push_back("Tom " + last);
    }
    SearchRig rig(checklist);
    EXPECT_FALSE(rig.Run(SearchByName, "HIL{Enter}"));
    const int rows = std::min(count, 13);
    EXPECT_EQ(test::Block(rig.screen(), 6, 20, 7 + rows, 49),
              SelectionPicture(names, rows, "↓", 1));
    // The window ends under the frame: its shadow row, then the background.
    EXPECT_EQ(Text(rig.screen(), 8 + rows, 20, 48), std::string(29, ' '));
    EXPECT_EQ(Text(rig.screen(), 8 + rows, 49, 49), "░");
    if (9 + rows <= 21) {
      EXPECT_EQ(Text(rig.screen(), 9 + rows, 20, 20), "░");
    }
    EXPECT_EQ(test::UniformAttr(rig.screen(), 7, 21, 7, 46), 0x70);  // the bar on item 1
    EXPECT_EQ(rig.screen().Attr(8, 22), 0x4F);
  }
}

TEST(ShowRookieCards, AChoiceShowsItsCardsAndTheListComesBackAsItWas) {
  SearchRig rig(kRoses);
  rig.host.RecordFrames(true);
  EXPECT_TRUE(rig.Run(SearchByName, "ROS{Enter}{Down}{Down}{Enter}x{Esc}{Esc}"));
  EXPECT_EQ(rig.host.KeysLeft(), 0u);
  const auto shown = rig.FindFrame(ShowsDisplayBox);
  ASSERT_TRUE(shown);
  const TextScreen box = rig.FrameAt(*shown);
  EXPECT_EQ(Trimmed(Text(box, 4, 46, 73)), "Al Rosen");
  EXPECT_EQ(Trimmed(Text(box, 9, 40, 72)), "Donruss........:  1983         12");
  EXPECT_EQ(Trimmed(Text(box, 23, 2, 78)), "Press any key to close Display Box.");
  // The display box stood over the selection box, which shows again with the
  // same item highlighted and its own status texts.
  EXPECT_EQ(Text(box, 6, 20, 36), "╔══[Rookie Select");
  const auto back = rig.FindFrame(
      [](const TextScreen& s) { return ShowsSelectionBox(s) && !ShowsDisplayBox(s); }, *shown);
  ASSERT_TRUE(back);
  const TextScreen list = rig.FrameAt(*back);
  EXPECT_EQ(test::Block(list, 6, 20, 11, 49),
            SelectionPicture({"Vic Rosario", "Pete Rose", "Al Rosen", "Gary Ross"}, 4, "↕", 3));
  EXPECT_EQ(test::UniformAttr(list, 9, 21, 9, 46), 0x70);
  EXPECT_EQ(Trimmed(Text(list, 23, 2, 78)), "Press ↑ ↓ PgUp PgDn & ENTER keys to select a Player.");
  EXPECT_EQ(Trimmed(Text(list, 24, 2, 78)), "Press ESC to close Selection Box.");
  // Esc closed the list, Esc at the field left the search: the search box is
  // whole again and the files are closed.
  EXPECT_EQ(Text(rig.screen(), 6, 5, 35), "╚═════════════════════════════╝");
  EXPECT_EQ(Text(rig.screen(), 7, 20, 49), std::string(14, ' ') + "░░░░░░░░░░░░░░░░");
  EXPECT_FALSE(rig.files.AnyOpen());
}

TEST(ShowRookieCards, NamesTooLongForTheBoxKeepTheInitialOfTheFirstName) {
  SearchRig rig(
      "Featherstonhaug,Christopher,Fleer,1985,1\n"  // 27 characters
      "Featherstonha,Christopher,Fleer,1985,2\n"    // 25
      "Featherstonh,Christopher,Fleer,1985,3\n");   // 24: fits
  EXPECT_FALSE(rig.Run(SearchByName, "FEA{Enter}"));
  EXPECT_EQ(test::Block(rig.screen(), 6, 20, 10, 49),
            SelectionPicture({"Christopher Featherstonh", "C. Featherstonha", "C. Featherstonhaug"},
                             3, "↓", 1));
}

TEST(ShowRookieCards, MoreThanTwoHundredMatchesAreCutWithAWord) {
  std::string checklist;
  auto last = [](int i) {
    return std::string("Cap") + static_cast<char>('a' + i / 26) + static_cast<char>('a' + i % 26);
  };
  for (int i = 0; i < 201; ++i)
    checklist += last(i) + ",Al,Fleer,1985," + std::to_string(i + 1) + "\n";
  SearchRig rig(checklist);
  rig.host.RecordFrames(true);
  EXPECT_FALSE(rig.Run(SearchByName, "CAP{Enter}x{End}"));
  const auto message =
      rig.FindFrame([](const TextScreen& s) { return Text(s, 12, 6, 73) == kTooManyNames; });
  const auto list = rig.FindFrame(ShowsSelectionBox);
  ASSERT_TRUE(message && list);
  EXPECT_LT(*message, *list);  // the word first, then the list
  // The last of the list is the 200th player.
  EXPECT_EQ(Text(rig.screen(), 19, 22, 45), "Al " + last(199) + std::string(16, ' '));
  EXPECT_EQ(Text(rig.screen(), 19, 48, 48), "↑");
  const MatchList found = rig.FindNames("CAP");
  ASSERT_EQ(found.matches.size(), 200u);
  EXPECT_TRUE(found.cut);
  EXPECT_EQ(found.lines[199], "Al " + last(199));
}

bool ShowsCloseNames(const TextScreen& s) { return Text(s, 6, 23, 37) == kCloseNamesTitle; }

// "rosse" finds nobody: Rose and Ross are one letter away, Rosen one from
// its beginning.
TEST(SearchByName, ASlipOffersTheCloseNamesInABox) {
  SearchRig rig(kRoses);
  EXPECT_FALSE(rig.Run(SearchByName, "rosse{Enter}"));
  EXPECT_EQ(test::Rows(rig.screen(), 5, 11), R"(
░░░ ║ Last name: rosse            ║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░ ╚══════════════╔══[Did you mean:]═════════╦═╗░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░                ║ Rose                     ║↓║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░ ║ Ross                     ║ ║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░ ║ Rosen                    ║ ║░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░ ╚══════════════════════════╩═╝░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░
░░░░░░░░░░░░░░░░░░                              ░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░░)");
  EXPECT_EQ(test::Rows(rig.screen(), 23, 24), R"(
           Press ↑ ↓ PgUp PgDn & ENTER keys to select a close Name.
                     Press ESC to close Did You Mean Box.)");
  // In the selection box's colours, the bar on the closest name.
  EXPECT_EQ(test::UniformAttr(rig.screen(), 6, 20, 6, 49), 0x4E);
  EXPECT_EQ(test::UniformAttr(rig.screen(), 7, 21, 7, 46), 0x70);
  EXPECT_EQ(test::UniformAttr(rig.screen(), 8, 21, 9, 46), 0x4F);
  // It beeps as the not-found box did.
  ASSERT_EQ(rig.host.Tones().size(), 1u);
  EXPECT_EQ(rig.host.Tones().front().hertz, 200);
}

// Enter, a click or a right click in the box of close names, and what each
// leaves the screen showing.
TEST(SearchByName, TheCloseNamesArePickedWithTheKeysAndTheMouse) {
  struct Case {
    std::string_view keys;
    std::string_view seen;  // the display box shown, or none
  };
  const Case cases[] = {
      {"{Enter}", "Pete Rose"},
      {"{Down}{Enter}", "Gary Ross"},
      {"{End}{Enter}", "Al Rosen"},
      {"{Down}{Down}{Up}{Enter}", "Gary Ross"},
      {"{Click 9,30}", "Al Rosen"},
      {"{WheelDown 8,30}{Enter}", "Gary Ross"},
      {"{Click 11,30}{Esc}", ""},  // below the box: nothing
      {"{RightClick 8,30}", ""},   // as Esc
      {"{Esc}", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    SearchRig rig(kRoses);
    rig.host.RecordFrames(true);
    // A key closes the display box; Esc then closes the box of close names.
    const std::string closing = c.seen.empty() ? "" : "x{Esc}";
    EXPECT_FALSE(rig.Run(SearchByName, "rosse{Enter}" + std::string(c.keys) + closing));
    EXPECT_EQ(rig.host.KeysLeft(), 0u);
    const auto shown = rig.FindFrame(ShowsDisplayBox);
    EXPECT_EQ(shown ? Trimmed(Text(rig.FrameAt(*shown), 4, 46, 73)) : "", c.seen);
    if (shown) {
      // The box of close names comes back under it as it was left.
      const auto back = rig.FindFrame(
          [](const TextScreen& s) { return ShowsCloseNames(s) && !ShowsDisplayBox(s); }, *shown);
      ASSERT_TRUE(back);
      EXPECT_EQ(Trimmed(Text(rig.FrameAt(*back), 23, 2, 78)),
                "Press ↑ ↓ PgUp PgDn & ENTER keys to select a close Name.");
    }
    // Back at the empty field, the box gone.
    EXPECT_FALSE(ShowsCloseNames(rig.screen()));
    EXPECT_EQ(Text(rig.screen(), 5, 18, 34), std::string(17, ' '));
    EXPECT_EQ(Text(rig.screen(), 6, 5, 35), "╚═════════════════════════════╝");
    EXPECT_EQ(Trimmed(Text(rig.screen(), 23, 2, 78)),
              "Enter Player's last name (3 digits min.) and press the ENTER key.");
  }
}

// A close name of several players lists them in the selection box over the
// box of close names, which Esc comes back to.
TEST(SearchByName, ACloseNameOfSeveralPlayersListsThem) {
  SearchRig rig(
      "Johnson,Howard,Topps,1982,2\n"
      "Johnson,Randy (1989),Donruss,1989,42\n"
      "Johnston,Joel,Topps,1991,3\n");
  rig.host.RecordFrames(true);
  EXPECT_FALSE(rig.Run(SearchByName, "jonhson{Enter}"));
  EXPECT_EQ(test::Block(rig.screen(), 6, 20, 9, 49), R"(
╔══[Did you mean:]═════════╦═╗
║ Johnson                  ║↓║
║ Johnston                 ║ ║
╚══════════════════════════╩═╝)");
  EXPECT_FALSE(rig.Run(SearchByName, "jonhson{Enter}{Enter}"));
  EXPECT_EQ(test::Block(rig.screen(), 6, 20, 9, 49),
            SelectionPicture({"Howard Johnson", "Randy (1989) Johnson"}, 2, "↓", 1));
  EXPECT_FALSE(rig.Run(SearchByName, "jonhson{Enter}{Enter}{Esc}"));
  EXPECT_TRUE(ShowsCloseNames(rig.screen()));
  EXPECT_TRUE(rig.Run(SearchByName, "jonhson{Enter}{Enter}{Esc}{Esc}{Esc}"));
  EXPECT_FALSE(rig.files.AnyOpen());
}

// With no name close, the not-found box, as before.
TEST(SearchByName, NothingCloseSaysNotFound) {
  SearchRig rig(kRoses);
  rig.host.RecordFrames(true);
  EXPECT_FALSE(rig.Run(SearchByName, "xyzzy{Enter}x"));
  EXPECT_TRUE(rig.FrameWhere(ShowsNotFound));
  EXPECT_FALSE(rig.FrameWhere(ShowsCloseNames));
}

// The field takes a full name, longer than it is wide.
TEST(SearchByName, TheFieldTakesAFullNameAndScrolls) {
  SearchRig rig("Fitzgeraldsonns,Tom,Fleer,1988,5\n");
  rig.host.RecordFrames(true);
  EXPECT_FALSE(rig.Run(SearchByName, "Fitzgeraldsonns, Tom"));
  EXPECT_EQ(Text(rig.screen(), 5, 18, 35), "\u25C4raldsonns, Tom  ║");
  EXPECT_FALSE(rig.Run(SearchByName, "Fitzgeraldsonns, Tom{Enter}"));
  EXPECT_EQ(Outcome(rig), "display: Tom Fitzgeraldsonns");
}

}  // namespace
}  // namespace vantrel
