#pragma once
// A checklist: the CSV of rookie cards, one a row,
// `last_name,first_name,set,year,card`, in UTF-8. rookdb build reads it,
// rookdb dump and the program's look-ups write it, and a collection file is
// one. Its row, its one line parser and the forms of its fields live here, so
// that every reader and writer of the format agrees.

#include <compare>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

namespace vantrel {

inline constexpr std::string_view kChecklistHeader = "last_name,first_name,set,year,card";
// The header of a checklist whose rows may count copies: a sixth column after
// the five (a collection file's, which rookdb build reads as well).
inline constexpr std::string_view kCopiesHeader = "last_name,first_name,set,year,card,copies";
// The most copies of one card a row counts.
inline constexpr int kMostCopies = 9999;

// One rookie card as a checklist row names it. The names are as the row's
// source has them: code page 437 from the card database or bound for it
// (rookdb, the look-ups), UTF-8 as a collection file holds them. Two rows are
// the same card whatever line they stand on.
struct CardRow {
  std::string lastName;
  std::string firstName;
  int setNumber = 0;
  int year = 0;
  int cardNo = 0;
  int line = 0;  // of the file it was read from, from 1; 0 for a row made in code

  auto Card() const { return std::tie(lastName, firstName, setNumber, year, cardNo); }
  friend bool operator==(const CardRow& a, const CardRow& b) { return a.Card() == b.Card(); }
  friend auto operator<=>(const CardRow& a, const CardRow& b) { return a.Card() <=> b.Card(); }
};

// What is wrong with one line of a checklist, or of a file in its CSV form.
struct LineFault {
  enum class Kind {
    kQuote,       // a stray or missing quote
    kFieldCount,  // not the five fields of a row
  };
  Kind kind = Kind::kQuote;
  int line = 0;            // from 1
  std::string reason;      // in a few words
  std::size_t fields = 0;  // kFieldCount: how many there are
};

template <typename T>
using OrLineFault = std::variant<T, LineFault>;

// One line of a text: its number (from 1), its text without its line end,
// and how it ended.
struct TextLine {
  enum class End { kNone, kLf, kCrLf, kCr };
  int number = 0;
  std::string_view text;
  End end = End::kNone;
};

// The lines of `text`, each ended by LF, CR LF or a lone CR (the last may
// have no line end).
std::vector<TextLine> SplitLines(std::string_view text);

// Blanks (spaces and tabs) at either end dropped. Inline: every field of
// every row is trimmed.
inline std::string_view TrimBlanks(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// The CSV fields of one line, line `lineNo` of its file: blanks around a
// field dropped, quotes taken off ("" stands for a quote inside them);
// fields may not span lines. A stray or missing quote is the line's fault.
// `delimiter` parts the fields: a comma in a checklist; a spreadsheet's CSV
// may use a semicolon or a tab.
OrLineFault<std::vector<std::string>> SplitCsvFields(std::string_view line, int lineNo,
                                                     char delimiter = ',');

// A row's five fields, and its sixth, the copies, where it has one; as
// SplitCsvFields gives them.
struct RowFields {
  std::string lastName;
  std::string firstName;
  std::string set;
  std::string year;
  std::string card;
  std::optional<std::string> copies{};
};
// SplitCsvFields for a row: five fields or six, or the line's fault.
OrLineFault<RowFields> SplitRow(std::string_view line, int lineNo);

// A row's fields as SplitRow gives them, but as views: into the line when it
// holds no quote (nothing is copied), else into `unquoted`, which SplitRow
// fills.
struct RowViews {
  std::string_view lastName;
  std::string_view firstName;
  std::string_view set;
  std::string_view year;
  std::string_view card;
  std::optional<std::string_view> copies{};
};
OrLineFault<RowViews> SplitRowViews(std::string_view line, int lineNo, RowFields& unquoted);

// Whether a line is a checklist's header, with or without the copies column,
// in any letter case.
bool IsChecklistHeader(std::string_view line);

// The copies a row's sixth field counts: 0 to kMostCopies, and 1 where it is
// empty; nothing for any other text.
std::optional<int> ParseCopies(std::string_view text);

// The value of `text` when it is one to `mostDigits` digits and nothing else.
std::optional<int> ParseDigits(std::string_view text, std::size_t mostDigits);

// A card number's text without its set's marker: "U" before a Fleer Update
// number, "T" after a Score Traded or Topps Traded number, in either case. A
// marker that belongs to another set is left on, and said.
struct MarkedDigits {
  enum class Stray { kNone, kU, kT };
  std::string_view digits;
  Stray stray = Stray::kNone;
};
MarkedDigits WithoutMarker(std::string_view text, int setNumber);

// One CSV field, quoted when it has to be.
std::string CsvField(std::string_view text);

// A row as a checklist writes it, without its line end: the names as the
// row holds them, the set by its name, the number plain.
std::string RowText(const CardRow& row);

// One row with its line end: names in code page 437 (as the records hold
// them, converted to UTF-8 here), the set by its name, the number plain.
std::string ChecklistLine(std::string_view lastName, std::string_view firstName, int setNumber,
                          int year, int cardNo);

}  // namespace vantrel
