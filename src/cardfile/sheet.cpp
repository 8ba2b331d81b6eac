#include "cardfile/sheet.h"

#include <array>
#include <variant>

#include "base/ascii.h"
#include "base/utf8.h"
#include "cardfile/card_sets.h"
#include "cardfile/checklist_row.h"
#include "cardfile/records.h"

namespace vantrel {
namespace {

enum class Column { kLastName, kFirstName, kWholeName, kSet, kYear, kCard, kCopies, kCount };

// The names a header gives each column, folded (SheetName).
struct ColumnNames {
  Column column;
  std::array<std::string_view, 7> names;
};
constexpr ColumnNames kColumnNames[] = {
    {Column::kLastName, {"lastname", "last", "surname", "familyname"}},
    {Column::kFirstName, {"firstname", "first", "givenname"}},
    {Column::kWholeName, {"name", "player", "playername", "fullname"}},
    {Column::kSet, {"set", "setname", "cardset", "brand"}},
    {Column::kYear, {"year", "yr"}},
    {Column::kCard, {"card", "cardnumber", "cardno", "number", "no", "num", "#"}},
    {Column::kCopies, {"qty", "quantity", "copies", "count"}},
};

constexpr std::array<char, 3> kDelimiters = {',', ';', '\t'};

// A header's name folded: letters in lower case, blanks, underscores,
// hyphens and full stops left out ("Card No." is "cardno").
std::string SheetName(std::string_view name) {
  std::string folded;
  for (const char c : name)
    if (c != ' ' && c != '_' && c != '-' && c != '.' && c != '\t') folded += AsciiLower(c);
  if (folded.size() > 1 && folded.back() == '#') folded.pop_back();  // "Card #"
  return folded;
}

std::optional<Column> ColumnNamed(std::string_view name) {
  const std::string folded = SheetName(name);
  for (const ColumnNames& column : kColumnNames)
    for (const std::string_view known : column.names)
      if (!known.empty() && known == folded) return column.column;
  return std::nullopt;
}

// Where each column stands in a row (-1: not there).
using Columns = std::array<int, static_cast<std::size_t>(Column::kCount)>;

int& At(Columns& columns, Column column) { return columns[static_cast<std::size_t>(column)]; }
int At(const Columns& columns, Column column) { return columns[static_cast<std::size_t>(column)]; }

// The columns a header names when split by `delimiter`, and how many.
int ColumnsOf(std::string_view header, char delimiter, Columns& columns) {
  columns.fill(-1);
  const auto fields = SplitCsvFields(header, 1, delimiter);
  if (std::holds_alternative<LineFault>(fields)) return 0;
  int named = 0;
  const auto& names = std::get<std::vector<std::string>>(fields);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::optional<Column> column = ColumnNamed(names[i]);
    if (!column || At(columns, *column) >= 0) continue;
    At(columns, *column) = static_cast<int>(i);
    ++named;
  }
  return named;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The year of a sheet: four digits, or the last two of 1981 to 1991.
std::optional<int> SheetYear(std::string_view text) {
  std::optional<int> year = ParseDigits(text, 4);
  if (year && text.size() == 2) *year += 1900;
  if (!year || (text.size() != 2 && text.size() != 4) || *year < kFirstYear || *year > kLastYear)
    return std::nullopt;
  return year;
}

// The card number of a sheet: its digits, with its set's marker or a "#"
// before them.
std::optional<int> SheetCardNo(std::string_view text, int setNumber) {
  if (text.starts_with('#')) text = TrimBlanks(text.substr(1));
  const MarkedDigits marked = WithoutMarker(text, setNumber);
  if (marked.stray != MarkedDigits::Stray::kNone) return std::nullopt;
  const std::optional<int> cardNo = ParseDigits(marked.digits, 5);
  if (!cardNo || *cardNo > kMaxCardNo) return std::nullopt;
  return cardNo;
}

// A field of the row, or an empty one where the row ends before it.
std::string_view Field(const std::vector<std::string>& fields, const Columns& columns,
                       Column column) {
  const int at = At(columns, column);
  if (at < 0 || static_cast<std::size_t>(at) >= fields.size()) return {};
  return TrimBlanks(fields[static_cast<std::size_t>(at)]);
}

// The set a sheet names: by its name or code, the year before it or not
// ("1989 Upper Deck").
std::optional<CardSetInfo> SheetSet(std::string_view text) {
  if (const auto set = CardSetNamed(text)) return set;
  if (text.size() > 5 && ParseDigits(text.substr(0, 4), 4) && text[4] == ' ')
    return CardSetNamed(TrimBlanks(text.substr(5)));
  return std::nullopt;
}

// Reads the fields of one row into `row`, or says why it cannot.
void ReadFields(const std::vector<std::string>& fields, const Columns& columns, SheetRow& row) {
  const std::string_view set = Field(fields, columns, Column::kSet);
  const auto named = SheetSet(set);
  if (!named) {
    row.unreadable = set.empty() ? "it names no card set" : "no card set is named " + Quoted(set);
    return;
  }
  row.setNumber = named->SetNumber();
  const std::string_view year = Field(fields, columns, Column::kYear);
  const std::optional<int> yearNo = SheetYear(year);
  if (!yearNo) {
    row.unreadable = "the year " + Quoted(year) + " is not one from 1981 to 1991";
    return;
  }
  row.year = *yearNo;
  const std::string_view card = Field(fields, columns, Column::kCard);
  const std::optional<int> cardNo = SheetCardNo(card, row.setNumber);
  if (!cardNo) {
    row.unreadable =
        "the card " + Quoted(card) + " is not a card number of " + std::string(named->name);
    return;
  }
  row.cardNo = *cardNo;
  const std::string_view copies = Field(fields, columns, Column::kCopies);
  const std::optional<int> count = ParseCopies(copies);
  if (!count) {
    row.unreadable = "the quantity " + Quoted(copies) + " is not a number of copies";
    return;
  }
  row.copies = *count;
  row.lastName = Field(fields, columns, Column::kLastName);
  row.firstName = Field(fields, columns, Column::kFirstName);
  row.wholeName = Field(fields, columns, Column::kWholeName);
}

bool AllEmpty(const std::vector<std::string>& fields) {
  for (const std::string& field : fields)
    if (!TrimBlanks(field).empty()) return false;
  return true;
}

// The header's line and the delimiter whose columns it names best.
std::optional<std::size_t> FindHeader(const std::vector<TextLine>& lines, Sheet& sheet,
                                      Columns& columns) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (TrimBlanks(lines[i].text).empty()) continue;
    int best = 0;
    for (const char delimiter : kDelimiters) {
      Columns found;
      const int named = ColumnsOf(lines[i].text, delimiter, found);
      if (named <= best) continue;
      best = named;
      columns = found;
      sheet.delimiter = delimiter;
    }
    return i;
  }
  return std::nullopt;
}

}  // namespace

Sheet ParseSheet(std::string_view text) {
  Sheet sheet;
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  const std::vector<TextLine> lines = SplitLines(text);
  Columns columns{};
  const std::optional<std::size_t> header = FindHeader(lines, sheet, columns);
  if (!header || At(columns, Column::kSet) < 0 || At(columns, Column::kYear) < 0 ||
      At(columns, Column::kCard) < 0) {
    sheet.fault =
        "its first line names no columns of the set, the year and the card number (a header "
        "such as \"set,year,card,last name,first name,qty\")";
    return sheet;
  }
  for (std::size_t i = *header + 1; i < lines.size(); ++i) {
    const auto fields = SplitCsvFields(lines[i].text, lines[i].number, sheet.delimiter);
    SheetRow row;
    row.line = lines[i].number;
    if (const LineFault* fault = std::get_if<LineFault>(&fields)) {
      row.unreadable = fault->reason;
    } else if (AllEmpty(std::get<std::vector<std::string>>(fields))) {
      continue;
    } else {
      ReadFields(std::get<std::vector<std::string>>(fields), columns, row);
    }
    if (!row.unreadable && !DecodeUtf8(row.lastName + row.firstName + row.wholeName))
      row.unreadable = "its names are not UTF-8 text";
    sheet.rows.push_back(std::move(row));
  }
  return sheet;
}

}  // namespace vantrel
