#pragma once
// The checklist: a CSV file of rookie cards, one per row,
// `last_name,first_name,set,year,card`, in UTF-8.

#include <string>
#include <string_view>
#include <vector>

namespace vantrel::rookdb {

inline constexpr std::string_view kChecklistHeader = "last_name,first_name,set,year,card";

// One card of the checklist. Names are in code page 437, trimmed, the last
// name's first letter in capitals.
struct CardRow {
  std::string LastName;
  std::string FirstName;
  int SetNumber = 0;
  int Year = 0;
  int CardNo = 0;
  int Line = 0;  // line of the checklist, from 1; 0 for rows made in code

  friend bool operator==(const CardRow& a, const CardRow& b) {
    return a.LastName == b.LastName && a.FirstName == b.FirstName && a.SetNumber == b.SetNumber &&
           a.Year == b.Year && a.CardNo == b.CardNo;
  }
};

// A problem with the input, at a line (0: not tied to one line).
struct Diagnostic {
  int Line = 0;
  std::string Message;
};

struct ChecklistParse {
  std::vector<CardRow> Rows;
  std::vector<Diagnostic> Errors;  // every bad row, in line order
};

// Reads a checklist. Rows end with LF, CR LF or CR; blank lines are skipped; a
// first line equal to the header is skipped; fields may be enclosed in
// double quotes ("" stands for a quote inside them) but may not span lines.
// The set is its name (any letter case) or its code; the card is digits,
// optionally with its set's marker ("U" before a Fleer Update number, "T"
// after a Score Traded or Topps Traded number).
ChecklistParse ParseChecklist(std::string_view csv);

// A UTF-8 name in code page 437, or the reason it cannot be stored.
struct NameConversion {
  std::string Cp437;
  std::string Error;  // empty when converted
};
NameConversion NameToCp437(std::string_view utf8);

// One CSV field, quoted when it has to be.
std::string CsvField(std::string_view text);

// The checklist text of rows (names converted back to UTF-8): the header
// line, then one line per row in the given order, LF line ends.
std::string FormatChecklist(const std::vector<CardRow>& rows);

}  // namespace vantrel::rookdb
