#pragma once
// The forms of a player's name that name one man, for matching a row that
// names a card (a collection's, a spreadsheet's) to the card: letter case,
// accents, blanks and punctuation aside, the suffix optional, and the forms
// of one first name (Len, Lenny and Leonard) that the card lists spell one
// player's name with.

#include <string>
#include <string_view>

namespace vantrel {

// The common forms of one first name, as the table of spellings knows them
// ("lenny" -> "len"); the name itself when it has no other form. The name is
// folded (FoldedFirstName).
std::string CommonFirstName(const std::string& foldedFirstName);

// A last name (UTF-8) folded for comparison: its words in lower case without
// their accents, joined, and a suffix (Jr., Sr., II, III, IV) after the name
// left out: "Griffey Jr." and "GRIFFEY" fold alike, "O'Neill" and "ONeill",
// "Van Slyke" and "VanSlyke".
std::string FoldedLastName(std::string_view name);

// A first name folded so: its words made of letters alone, so that the year
// that sets one of two players of a name apart ("Randy (1989)") is left out.
std::string FoldedFirstName(std::string_view name);

// Whether two first names name one man: folded alike, or as forms of one
// name, or one an initial of the other ("K." and "Ken"). An empty one agrees
// with any.
bool FirstNamesAgree(std::string_view a, std::string_view b);

}  // namespace vantrel
