#include "import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <tuple>

#include "base/cp437.h"
#include "cardfile/cardmfg.h"
#include "cardfile/records.h"
#include "check.h"
#include "database.h"
#include "database_files.h"
#include "import_names.h"
#include "import_releases.h"
#include "support/fixture_db.h"

namespace vantrel::rookdb {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

const fs::path kFixture = fs::path(VANTREL_SOURCE_DIR) / "tests/tools/fixtures/cardlists";
const fs::path kCollection = fs::path(VANTREL_CARDLISTS_DIR);

struct Outcome {
  int status;
  std::string out, err;
};

Outcome Rookdb(std::vector<std::string> args) {
  std::ostringstream out, err;
  std::vector<Command> commands(std::begin(kStandardCommands), std::end(kStandardCommands));
  commands.push_back(kImportCommand);
  const int status = RookdbMain(args, out, err, commands);
  return {status, out.str(), err.str()};
}

// A row as UTF-8 text, for readable expectations.
std::string RowText(const CardRow& row) {
  const auto set = CardSetByNumber(row.SetNumber);
  return Cp437ToUtf8(row.LastName) + "," + Cp437ToUtf8(row.FirstName) + "," +
         std::string(set ? set->Name : "?") + "," + std::to_string(row.Year) + "," +
         std::to_string(row.CardNo);
}

bool HasNotice(const ImportReport& report, std::string_view text) {
  return std::any_of(report.Notices.begin(), report.Notices.end(),
                     [&](const std::string& n) { return n.find(text) != std::string::npos; });
}

// ---- The fixture collection: one case of each rule ----

TEST(Import, FixtureCardsAreTheRookieCardsOfTheTwelveSets) {
  const ImportResult result = ImportCardLists(kFixture);
  std::vector<std::string> rows;
  for (const auto& row : result.Rows) rows.push_back(RowText(row));
  const std::vector<std::string> expected = {
      "Example,Alan,Fleer,1986,10",                   // RC
      "Tester Jr.,Hal,Fleer,1986,18",                 // ", Jr." stays with the last name
      "Trial,Ivan,Fleer,1986,19",                     // "Tank" dropped
      "Dvorák,André,Fleer,1986,20",                   // é, á kept; ř has no code page letter
      "Lopez,René,Fleer,1986,21",                     // combining accents: é joined, õ plain
      "Featherstonehau,Maximilianoxy,Fleer,1986,22",  // cut to 15 and 13
      "Fifteenletterss,Oscar,Fleer,1986,23",          // 15 letters fit the record
      "De la Cruz,Rob,Fleer,1986,24",                 // XRC; particles join the last name
      "Variant,Sam,Fleer,1986,25",                    // "25a"
      "Twice,Ted,Fleer,1986,26",                      // listed twice, kept once
      "De los Ejemplos,Luis,Fleer,1986,27",
      "Kim III,Uwe,Fleer,1986,28",
      "Birdsong,Tim,Fleer,1986,29",              // a manager with a checklist back
      "Numeric,Nate,Fleer,1986,31",              // a JSON number
      "Upward,Walt,Fleer Update,1986,5",         // "U5"
      "Example,Alan,Fleer Update,1986,27",       // "U-27"
      "Traded,Yuri,Score Traded,1988,103",       // "103T"
      "Traded,Yuri,Topps Traded,1988,98",        // "98T"
      "Early,Zack,Upper Deck,1988,745",          // high numbers before 1989 stay
      "De los Ejemplos,Luis,Upper Deck,1989,1",  // spelt as on the 1986 card
      "Lowend,Abe,Upper Deck,1989,700",
      "Highstart,Ben,Upper Deck Ext.,1989,701",
      "Highend,Cy,Upper Deck Ext.,1989,800",
      "Misspelt,Dan,Score,1991,7",  // release misnamed "Scpre"
      "Second,Eli,Score,1991,442",  // "Base Set Series 2"
  };
  EXPECT_EQ(rows, expected);
}

TEST(Import, FixtureReportCountsEveryFileSetAndCardLeftOut) {
  const ImportReport report = ImportCardLists(kFixture).Report;
  EXPECT_EQ(report.FilesRead, 7);
  EXPECT_EQ(report.FilesSkipped, 4);  // broken, array, Topps Tiffany, 1992
  EXPECT_EQ(report.OtherFiles, 1);    // notes.txt
  EXPECT_EQ(report.CardsWithoutMark, 2);
  EXPECT_EQ(report.InsertSets, 2);
  EXPECT_EQ(report.InsertCards, 3);
  EXPECT_EQ(report.ImportedCards(), 25);
  EXPECT_EQ(report.Players, 22);
  EXPECT_EQ(report.ShortenedNames, 1);
  EXPECT_EQ(report.LongKeyNames, 4);  // 15-letter last names, "De los Ejemplos" twice
  EXPECT_EQ(report.UnifiedNames, 1);
  EXPECT_EQ(report.VariationNumbers, 1);
  const std::vector<std::pair<CardSkip, int>> skipped = {
      {CardSkip::kSeveralPlayers, 4},  {CardSkip::kTeamOrChecklist, 2}, {CardSkip::kNotAName, 0},
      {CardSkip::kOutsideCodePage, 0}, {CardSkip::kNoNumber, 1},        {CardSkip::kBadNumber, 3},
      {CardSkip::kBadEntry, 1},        {CardSkip::kListedTwice, 1}};
  for (const auto& [reason, count] : skipped) {
    EXPECT_EQ(report.Skipped[static_cast<std::size_t>(reason)], count) << CardSkipText(reason);
  }
  EXPECT_EQ((report.Imported.at({12, 1989})), 2);

  for (std::string_view notice : {
           "misc/broken.json: skipped, not valid JSON",
           "misc/array.json: skipped, not a card list",
           "1990/1990-Topps-Tiffany.json: skipped, release \"1990 Topps Tiffany Baseball\"",
           "1992/1992-Topps.json: skipped, year 1992",
           "1991/1991-Score.json: release \"1991 Scpre Baseball\" read as \"1991 Score\"",
           "1986/1986-Fleer.json: set \"Team Stickers\" left out",
           "1986/1986-Fleer-Update.json: card 98T \"Xavier Wrongmark\": skipped, card number",
           "1986/1986-Fleer.json: card 13 \"Dale Mover / Ed Shaker\": skipped, card of several",
           "card 22 \"Maximilianoxyz Featherstonehaughs\": name shortened to \"Maximilianoxy "
           "Featherstonehau\"",
       }) {
    EXPECT_TRUE(HasNotice(report, notice)) << notice;
  }
}

// ---- Names ----

TEST(ImportNames, SplitsIntoFirstAndLastName) {
  struct Case {
    std::string_view raw, first, last;
  };
  const Case cases[] = {
      {"Barry Bonds", "Barry", "Bonds"},
      {"Cal Ripken, Jr.", "Cal", "Ripken Jr."},
      {"Ken Griffey Jr", "Ken", "Griffey Jr."},
      {"Mel Stottlemyre Sr.", "Mel", "Stottlemyre Sr."},
      {"Uwe Kim III", "Uwe", "Kim III"},
      {"Dennis \"Oil Can\" Boyd", "Dennis", "Boyd"},
      {"Leon \u201CBip\u201D Roberts", "Leon", "Roberts"},
      {"Roy Lee Jackson", "Roy Lee", "Jackson"},
      {"B.J. Surhoff", "B.J.", "Surhoff"},
      {"Greg W. Harris", "Greg W.", "Harris"},
      {"Andy Van Slyke", "Andy", "Van Slyke"},
      {"Van Snider", "Van", "Snider"},  // a particle alone before the last name is a first name
      {"Luis de los Santos", "Luis", "De los Santos"},
      {"Randy St. Claire", "Randy", "St. Claire"},
      {"Kelly O\u2019Neal", "Kelly", "O'Neal"},
      {"Jos\u00E9 N\u00FA\u00F1ez", "Jos\u00E9", "N\u00FA\u00F1ez"},  // all in code page 437
      {"Jo\u00E3o Gon\u00E7alves", "Joao", "Gon\u00E7alves"},         // ã is not
      {"\u0141ukasz \u017B\u00F3\u0142w", "Lukasz", "Z\u00F3lw"},
      {"\u00C9mile \u00C9mond", "\u00C9mile", "Emond"},    // a key starts with A-Z
      {"Abcdefghijkl Mn Smith", "Abcdefghijkl", "Smith"},  // cut at 13, blank dropped
  };
  for (const auto& c : cases) {
    const PlayerName name = ParsePlayerName(c.raw);
    EXPECT_EQ(name.Problem, NameProblem::kNone) << c.raw;
    EXPECT_EQ(name.FirstName, c.first) << c.raw;
    EXPECT_EQ(name.LastName, c.last) << c.raw;
  }
}

TEST(ImportNames, RefusesWhatIsNotOnePlayer) {
  struct Case {
    std::string_view raw;
    NameProblem problem;
  };
  const Case cases[] = {
      {"Mark Grace / Darrin Jackson", NameProblem::kSeveralPlayers},
      {"Pete & Re-Pete", NameProblem::kSeveralPlayers},
      {"Braves Prospects", NameProblem::kSeveralPlayers},
      {"Rookie Stars", NameProblem::kSeveralPlayers},
      {"Zack Smith, Bob Jones", NameProblem::kSeveralPlayers},
      {"Niekro Brothers", NameProblem::kSeveralPlayers},
      {"Chicago Cubs", NameProblem::kTeamOrChecklist},
      {"Checklist: 1-132", NameProblem::kTeamOrChecklist},
      {"Red Sox Leaders", NameProblem::kTeamOrChecklist},
      {"Ichiro", NameProblem::kNotAName},
      {"Smith Jr.", NameProblem::kNotAName},
      {"Pete Rose: 4192!", NameProblem::kNotAName},
      {"Bob \"Unclosed Jones", NameProblem::kNotAName},
      {"Al \x1B[2J Esc", NameProblem::kNotAName},
      {"\xFF\xFE Bytes", NameProblem::kNotAName},
      {"Li \u674E", NameProblem::kOutsideCodePage},
      {"Al \u03A9mega", NameProblem::kOutsideCodePage},  // a glyph of the code page, no letter
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParsePlayerName(c.raw).Problem, c.problem) << c.raw;
  }
}

TEST(ImportNames, ShortensLongNamesAndKeepsTheFullForm) {
  const PlayerName name = ParsePlayerName("Maximilianoxyz Featherstonehaughs");
  EXPECT_TRUE(name.Shortened());
  EXPECT_EQ(name.FirstName, "Maximilianoxy");
  EXPECT_EQ(name.LastName, "Featherstonehau");
  EXPECT_EQ(name.FullFirstName, "Maximilianoxyz");
  EXPECT_EQ(name.FullLastName, "Featherstonehaughs");
  // Widths count letters, not bytes.
  EXPECT_FALSE(ParsePlayerName("Andr\u00E9 Fifteenletter\u00E9\u00E9").Shortened());
}

// ---- Releases and numbers ----

TEST(ImportReleases, NamesMapToTheTwelveSets) {
  struct Case {
    std::string_view text;
    int year, setNumber;
  };
  const Case cases[] = {
      {"1987 Fleer Baseball", 1987, 4},
      {"1984 Fleer Update Baseball", 1984, 5},
      {"1988 Score Rookie & Traded Baseball", 1988, 8},
      {"1988-Score-Rookie-&-Traded", 1988, 8},  // a file name
      {"1989 Upper Deck Baseball", 1989, 11},
      {"1990 Leaf", 1990, 6},
      {"1990 Topps Tiffany Baseball", 1990, 0},
      {"1987 Topps Traded Glossy Baseball", 1987, 0},
  };
  for (const auto& c : cases) {
    const auto release = ParseReleaseName(c.text);
    ASSERT_TRUE(release) << c.text;
    EXPECT_EQ(release->Year, c.year) << c.text;
    EXPECT_EQ(release->SetNumber, c.setNumber) << c.text;
  }
  EXPECT_FALSE(ParseReleaseName("Fleer Baseball"));
  EXPECT_FALSE(ParseReleaseName("1987 Baseball"));

  const ReleaseName fleer{1987, 4, "Fleer"};
  for (std::string_view base :
       {"Base Set", "Base Set Series 2", "Series 1", "Low Series", "High Series", "1987 Fleer"}) {
    EXPECT_TRUE(IsBaseSet(base, fleer)) << base;
  }
  for (std::string_view insert : {"Team Stickers", "1983 All-Star Game", "Gold Leaf Rookies",
                                  "Young Superstars (Series 1)", "Fleer All-Star Team"}) {
    EXPECT_FALSE(IsBaseSet(insert, fleer)) << insert;
  }
}

TEST(ImportReleases, CardNumbersLoseTheirSetsMarker) {
  struct Case {
    std::string_view text;
    int setNumber;
    std::optional<int> number;
    bool variation;
  };
  const Case cases[] = {
      {"604", 4, 604, false},
      {"U-27", 5, 27, false},
      {"U27", 5, 27, false},
      {"27", 5, 27, false},
      {"98T", 10, 98, false},
      {"103T", 8, 103, false},
      {"727", 10, 727, false},
      {"603a", 4, 603, true},
      {" 12 ", 9, 12, false},
      {"98T", 9, std::nullopt, false},
      {"U-27", 4, std::nullopt, false},
      {"SP1", 11, std::nullopt, false},
      {"BC-3", 2, std::nullopt, false},
      {"12A", 4, std::nullopt, false},
      {"0", 4, std::nullopt, false},
      {"40000", 4, std::nullopt, false},
      {"", 4, std::nullopt, false},
  };
  for (const auto& c : cases) {
    bool variation = false;
    EXPECT_EQ(ParseCardNumber(c.text, c.setNumber, &variation), c.number) << c.text;
    EXPECT_EQ(variation, c.variation) << c.text;
  }
}

TEST(ImportReleases, UpperDeckHighNumbersFrom1989AreTheExtendedSet) {
  const ReleaseName ud1988{1988, 11, "Upper Deck"};
  const ReleaseName ud1991{1991, 11, "Upper Deck"};
  const ReleaseName topps{1989, 9, "Topps"};
  EXPECT_EQ(CardSetOf(ud1988, 745), 11);
  EXPECT_EQ(CardSetOf(ud1991, 700), 11);
  EXPECT_EQ(CardSetOf(ud1991, 701), 12);
  EXPECT_EQ(CardSetOf(ud1991, 800), 12);
  EXPECT_EQ(CardSetOf(ud1991, 801), 11);
  EXPECT_EQ(CardSetOf(topps, 750), 9);
}

// ---- The command ----

TEST(ImportCommand, WritesTheChecklistToAFileWhole) {
  TempDir dir;
  const fs::path out = dir / "checklist.csv";
  const Outcome run = Rookdb({"import", "-o", out.string(), kFixture.string()});
  EXPECT_EQ(run.status, kExitOk) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(ReadBytes(out), FormatChecklist(ImportCardLists(kFixture).Rows));
  // Nothing beside it: the temporary file became the checklist.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
  EXPECT_NE(run.err.find("misc/broken.json: skipped"), std::string::npos);
  EXPECT_NE(run.err.find("Rookie cards imported: 25, of 22 players"), std::string::npos);

  // What it wrote builds.
  const Outcome build = Rookdb({"build", out.string(), (dir / "db").string()});
  EXPECT_EQ(build.status, kExitOk) << build.err;
}

TEST(ImportCommand, QuietLeavesOnlyTheSummary) {
  const Outcome run = Rookdb({"import", "-q", kFixture.string()});
  EXPECT_EQ(run.status, kExitOk);
  EXPECT_EQ(run.out, FormatChecklist(ImportCardLists(kFixture).Rows));
  EXPECT_EQ(run.err, FormatImportSummary(ImportCardLists(kFixture).Report));
}

TEST(ImportCommand, NoRookieCardsWritesNothing) {
  TempDir cards;
  WriteBytes(cards / "1987-Topps.json",
             R"({"name": "1987 Topps Baseball", "sets": [{"name": "Base Set", "cards": [)"
             R"({"number": "1", "name": "Vet Eran"}]}]})");
  TempDir dir;
  const fs::path out = dir / "checklist.csv";
  WriteBytes(out, "earlier contents\n");
  const Outcome run = Rookdb({"import", "-o", out.string(), cards.path().string()});
  EXPECT_EQ(run.status, kExitDataError);
  EXPECT_NE(run.err.find("no rookie cards found"), std::string::npos);
  EXPECT_EQ(ReadBytes(out), "earlier contents\n");
  EXPECT_EQ(Rookdb({"import", cards.path().string()}).out, "");
}

TEST(ImportCommand, ArgumentsAndFileErrors) {
  TempDir dir;
  EXPECT_EQ(Rookdb({"import"}).status, kExitUsage);
  EXPECT_EQ(Rookdb({"import", "-o"}).status, kExitUsage);
  EXPECT_EQ(Rookdb({"import", "-x", kFixture.string()}).status, kExitUsage);
  EXPECT_EQ(Rookdb({"import", kFixture.string(), kFixture.string()}).status, kExitUsage);
  EXPECT_EQ(Rookdb({"import", (dir / "missing").string()}).status, kExitDataError);

  const Outcome unwritable =
      Rookdb({"import", "-o", (dir / "no/such/folder/list.csv").string(), kFixture.string()});
  EXPECT_EQ(unwritable.status, kExitDataError);
  EXPECT_NE(unwritable.err.find("cannot create"), std::string::npos);
}

TEST(ImportCommand, TextFromTheFilesNeverReachesTheTerminalAsControls) {
  TempDir cards;
  WriteBytes(
      cards / "1987-Topps.json",
      R"({"name": "1987 Topps Baseball", "sets": [{"name": "Base Set", "cards": [)"
      R"({"number": "X\u001b[2J", "name": "Al \u001b]0;title\u0007 Bad", "attributes": ["RC"]},)"
      R"({"number": "5", "name": "Good Card", "attributes": ["RC"]}]},)"
      R"({"name": "Odd\u009bSet", "cards": []}]})");
  const Outcome run = Rookdb({"import", cards.path().string()});
  EXPECT_EQ(run.status, kExitOk);
  EXPECT_EQ(run.err.find('\x1B'), std::string::npos);
  EXPECT_EQ(run.err.find('\x07'), std::string::npos);
  EXPECT_EQ(run.err.find("\xC2\x9B"), std::string::npos);
  EXPECT_NE(run.err.find("card X\\x1B[2J \"Al \\x1B]0;title\\x07 Bad\""), std::string::npos);
  EXPECT_NE(run.err.find("set \"Odd\\xC2\\x9BSet\""), std::string::npos);
}

// ---- The public collection, when a copy sits beside the project ----

TEST(ImportCollection, BuildsAValidDatabaseOfWellKnownRookieCards) {
  if (!fs::is_directory(kCollection))
    GTEST_SKIP() << "no copy of the card lists at " << kCollection;
  const ImportResult imported = ImportCardLists(kCollection);
  EXPECT_EQ(imported.Report.FilesSkipped, 0);
  EXPECT_GT(imported.Report.ImportedCards(), 3000);

  // The way a user goes: the checklist as text, then the build.
  TempDir dir;
  const BuildOutcome built = BuildFromChecklist(FormatChecklist(imported.Rows), dir.path());
  ASSERT_TRUE(built.Errors.empty()) << built.Errors.front().Message;
  const DatabaseFiles files = ReadDatabaseFiles(dir.path());
  const std::vector<Fault> faults = CheckDatabase(files);
  EXPECT_TRUE(faults.empty()) << FormatFault(faults.front());

  const std::vector<PlayerCards> players = DecodePlayerFile(*files.Players);
  const std::vector<YearEntry> years = DecodeYearFile(*files.Years);
  struct Card {
    std::string_view last, first;
    int setNumber, year, cardNo;
  };
  const Card cards[] = {
      {"Bonds", "Barry", 4, 1987, 604},     // Fleer
      {"Clemens", "Roger", 5, 1984, 27},    // Fleer Update "U-27"
      {"Griffey Jr.", "Ken", 11, 1989, 1},  // Upper Deck
      {"Griffey Jr.", "Ken", 2, 1989, 33},  // Donruss
      {"Ripken Jr.", "Cal", 4, 1982, 176},  // "Cal Ripken, Jr."
      {"Boyd", "Dennis", 2, 1984, 457},     // Dennis "Oil Can" Boyd
      {"Abbott", "Jim", 12, 1989, 755},     // Upper Deck high series
      {"Bagwell", "Jeff", 8, 1991, 96},     // Score Traded "96T"
  };
  for (const auto& card : cards) {
    SCOPED_TRACE(std::string(card.first) + " " + std::string(card.last));
    const auto player = std::find_if(players.begin(), players.end(), [&](const PlayerCards& p) {
      return TrimTrailingBlanks(p.LastName) == card.last &&
             TrimTrailingBlanks(p.FirstName) == card.first;
    });
    ASSERT_NE(player, players.end());
    const SetCard expected{static_cast<std::int16_t>(card.year),
                           static_cast<std::int16_t>(card.cardNo)};
    EXPECT_EQ(player->Sets[static_cast<std::size_t>(card.setNumber - 1)], expected);
    const YearEntry entry{static_cast<std::int16_t>(card.year),
                          static_cast<std::int16_t>(player - players.begin() + 1),
                          static_cast<std::int16_t>(card.setNumber),
                          static_cast<std::int16_t>(card.cardNo)};
    EXPECT_NE(std::find(years.begin(), years.end(), entry), years.end());
  }
}

}  // namespace
}  // namespace vantrel::rookdb
