#include "cards/name_rule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "base/ascii.h"
#include "cards/queries.h"
#include "cards/search_fixture.h"

namespace vantrel {
namespace {

using test::SearchRig;

// Players with every kind of name the rule reads: a suffix, an apostrophe,
// a period, blanks, two players of one last name, one name that begins
// another, a 15-letter name its key cuts.
constexpr std::string_view kPlayers =
    "Rose,Pete,Fleer,1984,1\n"
    "Rosen,Al,Donruss,1983,12\n"
    "Ross,Gary,Donruss,1985,40\n"
    "Rosario,Vic,Fleer Update,1986,99\n"
    "Griffey Jr.,Ken,Bowman,1989,220\n"
    "Johnson,Randy (1989),Donruss,1989,42\n"
    "Johnson,Howard,Topps,1982,2\n"
    "O'Neill,Paul,Donruss,1986,39\n"
    "McGwire,Mark,Donruss,1987,46\n"
    "McGee,Willie,Topps,1982,3\n"
    "McGriff,Fred,Donruss,1986,28\n"
    "St. Claire,Randy,Fleer Update,1985,3\n"
    "Van Slyke,Andy,Fleer,1984,4\n"
    "Vande Berg,Ed,Fleer,1983,5\n"
    "De los Santos,Luis,Topps,1989,6\n"
    "DeLeon,Jose,Donruss,1983,7\n"
    "Fitzgeraldsonns,Tom,Fleer,1988,5\n"
    "Stottlemyre Jr.,Mel,Bowman,1989,110\n"
    "Smith,Lee,Fleer,1982,8\n"
    "Smithson,Mike,Fleer,1983,9\n"
    "Abbott,Jim,Fleer,1989,1\n";

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += (out.empty() ? "" : "|") + line;
  return out;
}

TEST(NameRule, FindsThePlayersOfEachTypedForm) {
  SearchRig rig(kPlayers);
  struct Case {
    std::string_view typed, found;  // the selection box's lines
  };
  const Case cases[] = {
      // The first letters of the last name, as ever.
      {"ros", "Vic Rosario|Pete Rose|Al Rosen|Gary Ross"},
      {"ROSE ", "Pete Rose"},  // a blank after it counts, as spelled
      {"Rose,", "Pete Rose"},  // the whole last name
      {"mcg", "Willie McGee|Fred McGriff|Mark McGwire"},
      // A full name in either order, the first name cut, with a comma.
      {"ken griffey", "Ken Griffey Jr."},
      {"griffey ken", "Ken Griffey Jr."},
      {"Griffey, Ken", "Ken Griffey Jr."},
      {"k griffey", "Ken Griffey Jr."},
      {"griffey,k", "Ken Griffey Jr."},
      {"griff ken", ""},  // the last name of a full name is whole
      {"ken griff", ""},
      {"andy van slyke", "Andy Van Slyke"},
      {"mel stottlemyre", "Mel Stottlemyre Jr."},
      // The first name narrows the players of one last name.
      {"johnson", "Howard Johnson|Randy (1989) Johnson"},
      {"randy johnson", "Randy (1989) Johnson"},
      {"johnson h", "Howard Johnson"},
      {"lee smith", "Lee Smith"},
      {"smith", "Lee Smith|Mike Smithson"},
      // The suffix, typed or not.
      {"griffey", "Ken Griffey Jr."},
      {"griffey jr", "Ken Griffey Jr."},
      {"ken griffey jr.", "Ken Griffey Jr."},
      {"Griffey, Ken Jr.", "Ken Griffey Jr."},
      {"griffey jr ken", "Ken Griffey Jr."},
      {"griffey sr", ""},
      // Punctuation and blanks left out, or put in.
      {"oneill", "Paul O'Neill"},
      {"o neill", "Paul O'Neill"},
      {"O'NEILL", "Paul O'Neill"},
      {"o'n", "Paul O'Neill"},
      {"mc gwire", "Mark McGwire"},
      {"st claire", "Randy St. Claire"},
      {"stclaire", "Randy St. Claire"},
      {"vandeberg", "Ed Vande Berg"},
      {"van de berg", "Ed Vande Berg"},
      {"delos", "Luis De los Santos"},
      {"oneill  ", "Paul O'Neill"},  // trailing blanks dropped
      // As spelled first: "VAN " and "DEL" find what they always found.
      {"van", "Andy Van Slyke|Ed Vande Berg"},
      {"VAN ", "Andy Van Slyke"},
      {"van slyke", "Andy Van Slyke"},
      {"del", "Jose DeLeon"},
      // The 15 letters of a name its key cuts to 14.
      {"FITZGERALDSONNS", "Tom Fitzgeraldsonns"},
      {"fitzgeraldsonnsx", ""},
      // Too short: fewer than three letters once punctuation is left out.
      {"o n", ""},
      {"a.b", ""},
      {"xyz", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Joined(rig.FindNames(c.typed).lines), c.found) << c.typed;
}

// Three letters that begin a last name find exactly what the search always
// found, in the same order: every key whose first three characters are
// those letters in capitals, the first as stored.
void ExpectThreeLettersAsEver(SearchRig& rig) {
  std::set<std::string> beginnings;
  for (const IndexEntry& entry : rig.tables.NameIndex()) {
    const std::string three = entry.nameKey.substr(0, 3);
    if (std::all_of(three.begin(), three.end(), [](char c) { return std::isalpha(c) != 0; }))
      beginnings.insert(three);
  }
  ASSERT_FALSE(beginnings.empty());
  for (const std::string& three : beginnings) {
    const std::string capitals = AsciiUpper(std::string_view(three));
    std::vector<std::int16_t> before;
    for (const IndexEntry& entry : rig.tables.NameIndex())
      if (entry.nameKey[0] == capitals[0] &&
          AsciiUpper(std::string_view(entry.nameKey).substr(0, 3)) == capitals)
        before.push_back(entry.playerRecNo);
    std::string small = capitals;
    for (char& c : small) c = AsciiLower(c);
    for (const std::string& typed : {capitals, three, small}) {
      std::vector<std::int16_t> now;
      for (const PlayerMatch& match : rig.FindNames(typed).matches)
        now.push_back(match.playerRecNo);
      EXPECT_EQ(now, before) << typed;
    }
  }
}

TEST(NameRule, ThreeLettersFindWhatTheyAlwaysFound) {
  SearchRig rig(kPlayers);
  ExpectThreeLettersAsEver(rig);
}

TEST(NameRule, ThreeLettersFindWhatTheyAlwaysFoundOnTheRealDatabase) {
  const std::string checklist =
      test::ReadBytes(std::filesystem::path(VANTREL_SOURCE_DIR) / "data/realcards.csv");
  ASSERT_FALSE(checklist.empty());
  SearchRig rig(checklist);
  ASSERT_GT(rig.tables.NameIndex().size(), 1000u);
  ExpectThreeLettersAsEver(rig);
}

TEST(NameRule, OffersTheLastNamesASlipAway) {
  std::string checklist(kPlayers);
  // Twenty names one letter from "hilx": more than a screenful.
  for (char c = 'a'; c < 'a' + 20; ++c)
    checklist += std::string("Hill") + c + ",Tom,Topps,1985," + std::to_string(c) + "\n";
  SearchRig rig(checklist);
  struct Case {
    std::string_view typed, close;
  };
  const Case cases[] = {
      {"mcgwier", "McGwire"},          // two letters swapped
      {"grifey", "Griffey Jr."},       // a letter left out
      {"abbbott", "Abbott"},           // a letter doubled
      {"rosse", "Rose|Ross|Rosen"},    // closest first: Rosen is one edit from
                                       // its beginning, two from the whole
      {"kne griffey", "Griffey Jr."},  // the first name was the slip
      {"ken grifey", "Griffey Jr."},
      {"mcgwire bob", "McGwire"},  // a first name no McGwire has
      {"xyzzy", ""},               // nothing close
      {"rsoe", "Rose|Rosen"},      // four letters: one edit, to a beginning
      {"rso", ""},                 // three letters: none
      {"fitzgeraldsonnx", "Fitzgeraldsonns"},
      {"hilx", "Hilla|Hillb|Hillc|Hilld|Hille|Hillf|Hillg|Hillh|Hilli|Hillj|Hillk|Hilll|Hillm"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(rig.FindNames(c.typed).matches.empty()) << c.typed;
    EXPECT_EQ(Joined(rig.CloseNames(c.typed)), c.close) << c.typed;
  }
}

TEST(NameRule, AClosePlayersNameFindsThePlayersOfItWhole) {
  SearchRig rig(kPlayers);
  EXPECT_EQ(Joined(rig.LastNamed("Smith").lines), "Lee Smith");
  EXPECT_EQ(Joined(rig.LastNamed("Johnson").lines), "Howard Johnson|Randy (1989) Johnson");
  EXPECT_EQ(Joined(rig.LastNamed("Griffey Jr.").lines), "Ken Griffey Jr.");
  EXPECT_EQ(Joined(rig.LastNamed("Fitzgeraldsonns").lines), "Tom Fitzgeraldsonns");
  EXPECT_EQ(Joined(rig.LastNamed("Griffey").lines), "");
}

TEST(NameRule, ReadsAFullNameBothWaysRound) {
  const auto readings = [](std::string_view typed) {
    std::string out;
    for (const FullNameReading& r : ReadTypedName(typed).fullNames)
      out += (out.empty() ? "" : " ") + r.lastLetters + "/" + r.firstLetters;
    return out;
  };
  EXPECT_EQ(readings("ken griffey"), "GRIFFEY/KEN KEN/GRIFFEY");
  EXPECT_EQ(readings("oil can boyd"), "CANBOYD/OIL OIL/CANBOYD BOYD/OILCAN OILCAN/BOYD");
  EXPECT_EQ(readings("Griffey, Ken Jr."), "GRIFFEYJR/KEN");
  EXPECT_EQ(readings("Rose,"), "ROSE/");
  EXPECT_EQ(readings("griffey ken jr"), "KENJR/GRIFFEY GRIFFEYJR/KEN JR/GRIFFEYKEN GRIFFEYKEN/JR");
  EXPECT_EQ(readings("rose"), "");
  EXPECT_EQ(readings("o ."), "");  // no letter in the first name
  EXPECT_EQ(ReadTypedName("o'n").letters, "");
  EXPECT_EQ(ReadTypedName(" O'Ne ill ").letters, "ONEILL");
  EXPECT_EQ(ReadTypedName("rose ").asSpelled, "ROSE ");
}

// The edits to each beginning of a name against a plain count of the whole
// table, on words of three letters, so that swaps and repeats are common.
TEST(NameRule, CountsTheEditsToEachBeginning) {
  const auto plain = [](const std::string& a, const std::string& b) {
    std::vector<std::vector<int>> d(a.size() + 1, std::vector<int>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = static_cast<int>(i);
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= a.size(); ++i)
      for (std::size_t j = 1; j <= b.size(); ++j) {
        d[i][j] = std::min(
            {d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
        if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
          d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    return d[a.size()];
  };
  std::mt19937 random(31);
  const auto word = [&](std::size_t most) {
    std::string w(random() % (most + 1), 'A');
    for (char& c : w) c = static_cast<char>('A' + random() % 3);
    return w;
  };
  for (int round = 0; round < 20000; ++round) {
    const std::string typed = word(12);
    const std::string name = word(kLastNameLength);
    const int most = static_cast<int>(random() % 4);
    const std::vector<int> want = plain(typed, name);
    const std::optional<EditsToBeginnings> got = EditsTo(typed, name, most);
    const bool anyWithin = std::any_of(want.begin(), want.end(), [&](int e) { return e <= most; });
    EXPECT_EQ(got.has_value(), anyWithin) << typed << " " << name << " " << most;
    if (!got) continue;
    for (std::size_t j = 0; j < want.size(); ++j) {
      if (want[j] <= most) {
        EXPECT_EQ((*got)[j], want[j]) << typed << " " << name << " " << most << " " << j;
      } else {
        EXPECT_GT((*got)[j], most) << typed << " " << name << " " << most << " " << j;
      }
    }
  }
  // "MCGWIER" is one swap from "MCGWIRE", three edits from "MCGEE".
  EXPECT_EQ(EditsTo("MCGWIER", "MCGWIRE", 2).value()[7], 1);
  EXPECT_FALSE(EditsTo("MCGWIER", "MCGEE", 2));
}

TEST(NameRule, SlipsGrowWithTheLettersTyped) {
  EXPECT_EQ(SlipEdits(3), 0);
  EXPECT_EQ(SlipEdits(4), 1);
  EXPECT_EQ(SlipEdits(6), 1);
  EXPECT_EQ(SlipEdits(7), 2);
  EXPECT_EQ(SlipEdits(15), 2);
}

}  // namespace
}  // namespace vantrel
