#include "cardfile/checklist_row.h"

#include <gtest/gtest.h>

#include <variant>

#include "cardfile/card_sets.h"

namespace vantrel {
namespace {

// One parser for every reader of the format: the fields as they are meant,
// or the fault with the line it is on.
TEST(SplitRow, FieldsOrTheFaultOfTheLine) {
  struct Case {
    const char* line;
    std::optional<LineFault::Kind> fault;
    const char* reasonOrLastName;
  };
  const Case cases[] = {
      {R"( "Ripken, Jr." , Cal ,Topps,1982,21T)", std::nullopt, "Ripken, Jr."},
      {R"("O""Neil",Paul,B,1987,3)", std::nullopt, "O\"Neil"},
      {R"("Open,Paul,B,1987,3)", LineFault::Kind::kQuote, "a quoted field has no closing quote"},
      {R"("Shut" x,Paul,B,1987,3)", LineFault::Kind::kQuote,
       "unexpected text after a quoted field"},
      {R"(O"Neil,Paul,B,1987,3)", LineFault::Kind::kQuote,
       "a quote inside an unquoted field (enclose the field in quotes and double it)"},
      {"A,B,Topps,1987", LineFault::Kind::kFieldCount,
       "expected 5 fields (last_name,first_name,set,year,card), found 4"},
      // A sixth field is the copies a collection counts.
      {"Abbott,B,Topps,1987,1,2", std::nullopt, "Abbott"},
      {"A,B,Topps,1987,1,2,", LineFault::Kind::kFieldCount,
       "expected at most 6 fields (last_name,first_name,set,year,card,copies), found 7"},
  };
  for (const Case& c : cases) {
    const OrLineFault<RowFields> split = SplitRow(c.line, 7);
    if (!c.fault) {
      ASSERT_TRUE(std::holds_alternative<RowFields>(split)) << c.line;
      EXPECT_EQ(std::get<RowFields>(split).lastName, c.reasonOrLastName);
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<LineFault>(split)) << c.line;
    const LineFault& fault = std::get<LineFault>(split);
    EXPECT_EQ(fault.kind, *c.fault) << c.line;
    EXPECT_EQ(fault.line, 7) << c.line;
    EXPECT_EQ(fault.reason, c.reasonOrLastName);
  }
}

// The collection reads a row without quotes as views of its line: the same
// fields, and the same faults, as SplitRow gives.
TEST(SplitRowViews, TheFieldsAndFaultsOfSplitRow) {
  const char* const lines[] = {
      "Abbott,Jim,Upper Deck,1989,755",
      " Abbott ,\tJim\t, upper deck ,1989 , 755 ",
      "Abbott,Jim,Upper Deck,1989,755,3",
      "Abbott,Jim,Upper Deck,1989,755,",
      ",,,,",
      "Abbott,Jim,Upper Deck,1989",
      "Abbott,Jim,Upper Deck,1989,755,3,",
      "Abbott",
      "",
      R"( "Ripken, Jr." , Cal ,Topps,1982,21T)",
      R"("Open,Paul,B,1987,3)",
      R"(O"Neil,Paul,B,1987,3)",
  };
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    const OrLineFault<RowFields> split = SplitRow(line, 7);
    RowFields unquoted;
    const OrLineFault<RowViews> views = SplitRowViews(line, 7, unquoted);
    ASSERT_EQ(views.index(), split.index());
    if (const auto* fault = std::get_if<LineFault>(&split)) {
      const LineFault& other = std::get<LineFault>(views);
      EXPECT_EQ(other.kind, fault->kind);
      EXPECT_EQ(other.line, fault->line);
      EXPECT_EQ(other.reason, fault->reason);
      EXPECT_EQ(other.fields, fault->fields);
      continue;
    }
    const RowFields& f = std::get<RowFields>(split);
    const RowViews& v = std::get<RowViews>(views);
    EXPECT_EQ(v.lastName, f.lastName);
    EXPECT_EQ(v.firstName, f.firstName);
    EXPECT_EQ(v.set, f.set);
    EXPECT_EQ(v.year, f.year);
    EXPECT_EQ(v.card, f.card);
    EXPECT_EQ(v.copies, f.copies);
  }
}

TEST(SplitLines, EveryLineEndAndALastLineWithoutOne) {
  const std::vector<TextLine> lines = SplitLines("a\r\nb\rc\n\nd");
  ASSERT_EQ(lines.size(), 5u);
  const TextLine::End ends[] = {TextLine::End::kCrLf, TextLine::End::kCr, TextLine::End::kLf,
                                TextLine::End::kLf, TextLine::End::kNone};
  const char* texts[] = {"a", "b", "c", "", "d"};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].number, static_cast<int>(i) + 1);
    EXPECT_EQ(lines[i].text, texts[i]);
    EXPECT_EQ(lines[i].end, ends[i]) << i;
  }
  EXPECT_TRUE(SplitLines("").empty());
}

TEST(WithoutMarker, OnlyTheSetsOwnMarkerComesOff) {
  const int update = Number(CardSet::kFleerUpdate), traded = Number(CardSet::kToppsTraded),
            topps = Number(CardSet::kTopps);
  EXPECT_EQ(WithoutMarker("u80", update).digits, "80");
  EXPECT_EQ(WithoutMarker("4t", traded).digits, "4");
  EXPECT_EQ(WithoutMarker("U80", topps).stray, MarkedDigits::Stray::kU);
  EXPECT_EQ(WithoutMarker("4T", update).stray, MarkedDigits::Stray::kT);
  EXPECT_EQ(WithoutMarker("604", topps).digits, "604");
  EXPECT_EQ(ParseDigits("0604", 4), 604);
  EXPECT_EQ(ParseDigits("00604", 4), std::nullopt);
  EXPECT_EQ(ParseDigits("6o4", 4), std::nullopt);
  EXPECT_EQ(ParseDigits("", 4), std::nullopt);
}

TEST(CardRow, TheSameCardOnAnyLine) {
  const CardRow a{"Bonds", "Barry", 4, 1987, 604, 3};
  const CardRow b{"Bonds", "Barry", 4, 1987, 604, 9};
  EXPECT_EQ(a, b);
  EXPECT_LT(a, (CardRow{"Bonds", "Barry", 4, 1987, 605}));
  EXPECT_EQ(RowText({"Ripken, Jr.", "Cal", 10, 1982, 98}),
            "\"Ripken, Jr.\",Cal,Topps Traded,1982,98");
}

}  // namespace
}  // namespace vantrel
