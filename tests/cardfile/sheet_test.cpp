// A collector's spreadsheet saved as CSV: each form of its header, its
// delimiters and a byte-order mark, and each row it cannot read.

#include "cardfile/sheet.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

// The header forms: the columns found in any order and letter case, by the
// names spreadsheets give them, parted by commas, semicolons or tabs.
TEST(ParseSheet, EachFormOfTheHeader) {
  struct Case {
    std::string_view text;
    char delimiter;
    std::string_view lastName, firstName, wholeName;
    int copies;
  };
  const Case cases[] = {
      {"last_name,first_name,set,year,card\nGriffey Jr.,Ken,Upper Deck,1989,1\n", ',',
       "Griffey Jr.", "Ken", "", 1},
      {"\xEF\xBB\xBFYear;Set;Card #;Player;Qty\n1989;B;1;\"Griffey Jr., Ken\";2\n", ';', "", "",
       "Griffey Jr., Ken", 2},
      {"PLAYER NAME\tBrand\tYR\tNo.\tQuantity\r\nKen Griffey Jr.\t1989 Upper Deck\t89\t1\t\r\n",
       '\t', "", "", "Ken Griffey Jr.", 1},
      {"Team,Number,First Name,Last Name,Card Set,Year,Copies,Condition\n"
       "Mariners,1,ken,GRIFFEY, upper deck ,1989,3,NM\n",
       ',', "GRIFFEY", "ken", "", 3},
      {"set,year,card\nupper deck,1989,#1\n", ',', "", "", "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Sheet sheet = ParseSheet(c.text);
    EXPECT_EQ(sheet.fault, "");
    EXPECT_EQ(sheet.delimiter, c.delimiter);
    ASSERT_EQ(sheet.rows.size(), 1U);
    const SheetRow& row = sheet.rows.front();
    EXPECT_EQ(row.line, 2);
    EXPECT_EQ(row.unreadable, std::nullopt);
    EXPECT_EQ(row.setNumber, 11);
    EXPECT_EQ(row.year, 1989);
    EXPECT_EQ(row.cardNo, 1);
    EXPECT_EQ(row.copies, c.copies);
    EXPECT_EQ(row.lastName, c.lastName);
    EXPECT_EQ(row.firstName, c.firstName);
    EXPECT_EQ(row.wholeName, c.wholeName);
  }
  EXPECT_NE(ParseSheet("name,team\nKen Griffey Jr.,Mariners\n").fault, "");
  EXPECT_NE(ParseSheet("").fault, "");
}

TEST(ParseSheet, EachRowItCannotReadSaysWhy) {
  const Sheet sheet = ParseSheet(
      "set,year,card,qty\n"
      "Topps Tiffany,1987,1,1\n"
      "Topps,1980,1,1\n"
      "Topps,1987,12x,1\n"
      "Fleer Update,1987,5T,1\n"
      "Topps,1987,1,two\n"
      "\"Topps,1987,1,1\n"
      "\n"
      ",,,\n"
      "Topps Traded,1987,70T,\n");
  const std::vector<std::pair<int, std::string>> expected = {
      {2, "no card set is named \"Topps Tiffany\""},
      {3, "the year \"1980\" is not one from 1981 to 1991"},
      {4, "the card \"12x\" is not a card number of Topps"},
      {5, "the card \"5T\" is not a card number of Fleer Update"},
      {6, "the quantity \"two\" is not a number of copies"},
      {7, "a quoted field has no closing quote"},
  };
  ASSERT_EQ(sheet.rows.size(), expected.size() + 1);  // blank rows are passed over
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(sheet.rows[i].line, expected[i].first);
    EXPECT_EQ(sheet.rows[i].unreadable, expected[i].second);
  }
  EXPECT_EQ(sheet.rows.back().line, 10);
  EXPECT_EQ(sheet.rows.back().unreadable, std::nullopt);
  EXPECT_EQ(sheet.rows.back().cardNo, 70);
}

}  // namespace
}  // namespace vantrel
