#include "cardfile/checklist_row.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "base/ascii.h"
#include "base/cp437.h"
#include "cardfile/card_sets.h"

namespace vantrel {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// One quoted field from `pos` (at its opening quote) to past its closing
// quote and the blanks after it; false when it has none, or text follows.
bool QuotedField(std::string_view line, std::size_t& pos, char delimiter, std::string& field,
                 std::string& reason) {
  ++pos;
  bool closed = false;
  while (pos < line.size() && !closed) {
    if (line[pos] != '"') {
      field += line[pos++];
    } else if (pos + 1 < line.size() && line[pos + 1] == '"') {
      field += '"';
      pos += 2;
    } else {
      ++pos;
      closed = true;
    }
  }
  if (!closed) {
    reason = "a quoted field has no closing quote";
    return false;
  }
  while (pos < line.size() && IsBlank(line[pos]) && line[pos] != delimiter) ++pos;
  if (pos < line.size() && line[pos] != delimiter) {
    reason = "unexpected text after a quoted field";
    return false;
  }
  return true;
}

}  // namespace

std::vector<TextLine> SplitLines(std::string_view text) {
  std::vector<TextLine> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    TextLine line;
    line.number = static_cast<int>(lines.size()) + 1;
    // The line's end: its first CR or LF, found by memchr (find_first_of
    // looks each byte up in the set with a call of its own).
    const std::string_view rest = text.substr(pos);
    const std::size_t lf = std::min(rest.find('\n'), rest.size());
    const std::size_t end = pos + std::min(rest.substr(0, lf).find('\r'), lf);
    line.text = text.substr(pos, end - pos);
    pos = end;
    if (end < text.size()) {
      ++pos;
      line.end = text[end] == '\n' ? TextLine::End::kLf : TextLine::End::kCr;
      if (line.end == TextLine::End::kCr && pos < text.size() && text[pos] == '\n') {
        line.end = TextLine::End::kCrLf;
        ++pos;
      }
    }
    lines.push_back(line);
  }
  return lines;
}

namespace {

// Reads the field at `pos` into `field` and leaves `pos` past it, at its
// delimiter or the line's end; false, with the reason, for a quote out of
// place.
bool NextField(std::string_view line, std::size_t& pos, char delimiter, std::string& field,
               std::string& reason) {
  field.clear();
  // A tab that parts the fields is no blank around one.
  while (pos < line.size() && IsBlank(line[pos]) && line[pos] != delimiter) ++pos;
  if (pos < line.size() && line[pos] == '"')
    return QuotedField(line, pos, delimiter, field, reason);
  const std::size_t start = pos;
  while (pos < line.size() && line[pos] != delimiter) ++pos;
  const std::string_view text = TrimBlanks(line.substr(start, pos - start));
  if (text.find('"') != std::string_view::npos) {
    reason = "a quote inside an unquoted field (enclose the field in quotes and double it)";
    return false;
  }
  field.assign(text);
  return true;
}

// Calls `take` with each field of the line and its index; the line's fault
// for a quote out of place.
template <typename Take>
std::optional<LineFault> EachField(std::string_view line, int lineNo, char delimiter, Take take) {
  std::string field;
  std::string reason;
  std::size_t pos = 0;
  for (std::size_t index = 0;; ++index) {
    if (!NextField(line, pos, delimiter, field, reason))
      return LineFault{LineFault::Kind::kQuote, lineNo, std::move(reason)};
    take(index, field);
    if (pos >= line.size()) return std::nullopt;
    ++pos;  // the delimiter
  }
}

}  // namespace

OrLineFault<std::vector<std::string>> SplitCsvFields(std::string_view line, int lineNo,
                                                     char delimiter) {
  std::vector<std::string> fields;
  if (auto fault = EachField(line, lineNo, delimiter, [&](std::size_t, std::string& field) {
        fields.push_back(std::move(field));
      }))
    return *std::move(fault);
  return fields;
}

namespace {

// A row of `count` fields, when that is not five or six.
std::optional<LineFault> FieldCountFault(std::size_t count, int lineNo) {
  if (count < 5) {
    return LineFault{
        LineFault::Kind::kFieldCount, lineNo,
        "expected 5 fields (" + std::string(kChecklistHeader) + "), found " + std::to_string(count),
        count};
  }
  if (count > 6) {
    return LineFault{LineFault::Kind::kFieldCount, lineNo,
                     "expected at most 6 fields (" + std::string(kCopiesHeader) + "), found " +
                         std::to_string(count),
                     count};
  }
  return std::nullopt;
}

}  // namespace

OrLineFault<RowFields> SplitRow(std::string_view line, int lineNo) {
  // Straight into the row's fields: a row is read for each line of a
  // collection, every time it changes.
  RowFields fields;
  std::string* const slots[] = {&fields.lastName, &fields.firstName, &fields.set, &fields.year,
                                &fields.card};
  std::size_t count = 0;
  if (auto fault = EachField(line, lineNo, ',', [&](std::size_t index, std::string& field) {
        count = index + 1;
        if (index < std::size(slots)) {
          slots[index]->swap(field);
        } else if (index == std::size(slots)) {
          fields.copies.emplace().swap(field);
        }
      }))
    return *std::move(fault);
  if (auto fault = FieldCountFault(count, lineNo)) return *std::move(fault);
  return fields;
}

OrLineFault<RowViews> SplitRowViews(std::string_view line, int lineNo, RowFields& unquoted) {
  if (line.find('"') != std::string_view::npos) {
    OrLineFault<RowFields> split = SplitRow(line, lineNo);
    if (LineFault* fault = std::get_if<LineFault>(&split)) return std::move(*fault);
    unquoted = std::move(std::get<RowFields>(split));
    return RowViews{unquoted.lastName, unquoted.firstName, unquoted.set,
                    unquoted.year,     unquoted.card,      unquoted.copies};
  }
  // No quote: each field is what lies between two commas, blanks dropped.
  std::string_view parts[6];
  std::size_t count = 0;
  for (std::size_t pos = 0;; ++count) {
    const std::size_t comma = line.find(',', pos);
    if (count < std::size(parts)) parts[count] = TrimBlanks(line.substr(pos, comma - pos));
    if (comma == std::string_view::npos) break;
    pos = comma + 1;
  }
  ++count;
  if (auto fault = FieldCountFault(count, lineNo)) return *std::move(fault);
  RowViews views{parts[0], parts[1], parts[2], parts[3], parts[4], std::nullopt};
  if (count == 6) views.copies = parts[5];
  return views;
}

bool IsChecklistHeader(std::string_view line) {
  const auto fields = SplitCsvFields(line, 0);
  if (std::holds_alternative<LineFault>(fields)) return false;
  std::string joined;
  for (const auto& f : std::get<std::vector<std::string>>(fields))
    joined += (joined.empty() ? "" : ",") + f;
  return EqualsIgnoringAsciiCase(joined, kChecklistHeader) ||
         EqualsIgnoringAsciiCase(joined, kCopiesHeader);
}

std::optional<int> ParseCopies(std::string_view text) {
  text = TrimBlanks(text);
  if (text.empty()) return 1;
  const std::optional<int> copies = ParseDigits(text, 4);
  if (!copies || *copies > kMostCopies) return std::nullopt;
  return copies;
}

std::optional<int> ParseDigits(std::string_view text, std::size_t mostDigits) {
  if (text.empty() || text.size() > mostDigits) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

MarkedDigits WithoutMarker(std::string_view text, int setNumber) {
  MarkedDigits marked{text};
  if (!text.empty() && AsciiUpper(text.front()) == 'U') {
    if (!HasUPrefix(setNumber)) return {text, MarkedDigits::Stray::kU};
    marked.digits.remove_prefix(1);
  } else if (!text.empty() && AsciiUpper(text.back()) == 'T') {
    if (!HasTSuffix(setNumber)) return {text, MarkedDigits::Stray::kT};
    marked.digits.remove_suffix(1);
  }
  return marked;
}

std::string CsvField(std::string_view text) {
  const bool quote = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                     (!text.empty() && (IsBlank(text.front()) || IsBlank(text.back())));
  if (!quote) return std::string(text);
  std::string field = "\"";
  for (char c : text) {
    if (c == '"') field += '"';
    field += c;
  }
  return field + "\"";
}

std::string RowText(const CardRow& row) {
  const auto set = CardSetByNumber(row.setNumber);
  return CsvField(row.lastName) + "," + CsvField(row.firstName) + "," +
         CsvField(set ? std::string(set->name) : std::to_string(row.setNumber)) + "," +
         std::to_string(row.year) + "," + std::to_string(row.cardNo);
}

std::string ChecklistLine(std::string_view lastName, std::string_view firstName, int setNumber,
                          int year, int cardNo) {
  return RowText({Cp437ToUtf8(lastName), Cp437ToUtf8(firstName), setNumber, year, cardNo}) + "\n";
}

}  // namespace vantrel
