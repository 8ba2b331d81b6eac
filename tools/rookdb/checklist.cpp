#include "checklist.h"

#include <charconv>
#include <optional>

#include "cards/card_records.h"
#include "platform/cp437.h"

namespace vantrel::rookdb {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  }
  return true;
}

// Decodes one UTF-8 sequence at `pos`; nothing on a malformed one.
std::optional<char32_t> NextCodePoint(std::string_view s, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(s[pos]);
  int length = 0;
  char32_t cp = 0;
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    cp = lead & 0x07;
  } else {
    return std::nullopt;
  }
  if (pos + static_cast<std::size_t>(length) > s.size()) return std::nullopt;
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(s[pos + static_cast<std::size_t>(i)]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (next & 0x3F);
  }
  static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
  pos += static_cast<std::size_t>(length);
  return cp;
}

std::string Describe(char32_t cp) {
  std::string text;
  if (cp >= 0x20 && !(cp >= 0x7F && cp < 0xA0)) AppendUtf8(text, cp);
  char hex[16];
  auto [end, ec] = std::to_chars(hex, hex + sizeof hex, static_cast<unsigned long>(cp), 16);
  std::string code(hex, end);
  while (code.size() < 4) code = "0" + code;
  for (auto& c : code) c = AsciiUpper(c);
  return text.empty() ? "U+" + code : "\"" + text + "\" (U+" + code + ")";
}

// Input text quoted for a message: control characters and bytes that are
// not UTF-8 are written as escapes, so a message never carries them to a
// terminal.
std::string Shown(std::string_view text) {
  std::string shown = "\"";
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = pos;
    const auto cp = NextCodePoint(text, pos);
    if (!cp) {
      static constexpr char kHex[] = "0123456789ABCDEF";
      const auto byte = static_cast<unsigned char>(text[start]);
      shown += std::string("\\x") + kHex[byte >> 4] + kHex[byte & 15];
      pos = start + 1;
    } else if (*cp < 0x20 || (*cp >= 0x7F && *cp < 0xA0)) {
      shown += "<" + Describe(*cp) + ">";
    } else {
      AppendUtf8(shown, *cp);
    }
  }
  return shown + "\"";
}

// Splits one line into CSV fields; an error text on a stray or missing quote.
std::optional<std::vector<std::string>> SplitFields(std::string_view line, std::string& error) {
  std::vector<std::string> fields;
  std::size_t pos = 0;
  while (true) {
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    std::string field;
    if (pos < line.size() && line[pos] == '"') {
      ++pos;
      bool closed = false;
      while (pos < line.size()) {
        if (line[pos] == '"') {
          if (pos + 1 < line.size() && line[pos + 1] == '"') {
            field += '"';
            pos += 2;
            continue;
          }
          ++pos;
          closed = true;
          break;
        }
        field += line[pos++];
      }
      if (!closed) {
        error = "a quoted field has no closing quote";
        return std::nullopt;
      }
      while (pos < line.size() && IsBlank(line[pos])) ++pos;
      if (pos < line.size() && line[pos] != ',') {
        error = "unexpected text after a quoted field";
        return std::nullopt;
      }
    } else {
      const std::size_t start = pos;
      while (pos < line.size() && line[pos] != ',') ++pos;
      field = std::string(Trim(line.substr(start, pos - start)));
      if (field.find('"') != std::string::npos) {
        error = "a quote inside an unquoted field (enclose the field in quotes and double it)";
        return std::nullopt;
      }
    }
    fields.push_back(std::move(field));
    if (pos >= line.size()) break;
    ++pos;  // the comma
  }
  return fields;
}

std::optional<int> SetNumberOf(std::string_view text) {
  if (text.size() == 1) {
    if (const auto set = CardSetByCode(text[0])) return set->SetNumber;
  }
  for (const auto& set : CardSets()) {
    if (EqualsIgnoringCase(text, set.Name)) return set.SetNumber;
  }
  return std::nullopt;
}

std::optional<int> ParseDigits(std::string_view text, int max) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > max) return std::nullopt;
  return value;
}

// The card number without its set's marker.
std::optional<int> ParseCardNo(std::string_view text, int setNumber, std::string& error) {
  std::string_view digits = text;
  if (!digits.empty() && (digits.front() == 'U' || digits.front() == 'u')) {
    if (setNumber != kFleerUpdateSet) {
      error = "card " + Shown(text) + ": only Fleer Update numbers have a U";
      return std::nullopt;
    }
    digits.remove_prefix(1);
  } else if (!digits.empty() && (digits.back() == 'T' || digits.back() == 't')) {
    if (setNumber != 8 && setNumber != 10) {
      error = "card " + Shown(text) + ": only Score Traded and Topps Traded numbers have a T";
      return std::nullopt;
    }
    digits.remove_suffix(1);
  }
  const auto value = ParseDigits(digits, 32767);
  if (!value) error = "card " + Shown(text) + " is not a number from 0 to 32767";
  return value;
}

void ParseRow(std::string_view line, int lineNo, ChecklistParse& result) {
  auto fail = [&](std::string message) { result.Errors.push_back({lineNo, std::move(message)}); };
  std::string error;
  const auto fields = SplitFields(line, error);
  if (!fields) return fail(error);
  if (fields->size() != 5) {
    return fail("expected 5 fields (last_name,first_name,set,year,card), found " +
                std::to_string(fields->size()));
  }
  const auto& f = *fields;
  const std::size_t before = result.Errors.size();
  CardRow row;
  row.Line = lineNo;

  const auto last = NameToCp437(Trim(f[0]));
  if (!last.Error.empty()) {
    fail("last name: " + last.Error);
  } else if (last.Cp437.empty()) {
    fail("the last name is empty");
  } else if (AsciiUpper(last.Cp437[0]) < 'A' || AsciiUpper(last.Cp437[0]) > 'Z') {
    fail("last name " + Shown(Trim(f[0])) + " does not begin with a letter A to Z");
  } else if (last.Cp437.size() > static_cast<std::size_t>(kLastNameLength)) {
    fail("last name " + Shown(Trim(f[0])) + " is longer than " + std::to_string(kLastNameLength) +
         " characters");
  } else {
    row.LastName = last.Cp437;
    row.LastName[0] = AsciiUpper(row.LastName[0]);
  }

  const auto first = NameToCp437(Trim(f[1]));
  if (!first.Error.empty()) {
    fail("first name: " + first.Error);
  } else if (first.Cp437.size() > static_cast<std::size_t>(kFirstNameLength)) {
    fail("first name " + Shown(Trim(f[1])) + " is longer than " + std::to_string(kFirstNameLength) +
         " characters");
  } else {
    row.FirstName = first.Cp437;
  }

  const auto set = SetNumberOf(f[2]);
  if (!set) {
    fail("unknown set " + Shown(f[2]) + " (use one of the twelve set names or codes 1-9, A-C)");
  } else {
    row.SetNumber = *set;
  }

  const auto year = ParseDigits(f[3], 9999);
  if (!year || *year < kFirstYear || *year > kLastYear) {
    fail("year " + Shown(f[3]) + " is not from " + std::to_string(kFirstYear) + " to " +
         std::to_string(kLastYear));
  } else {
    row.Year = *year;
  }

  if (set) {
    std::string cardError;
    const auto card = ParseCardNo(f[4], *set, cardError);
    if (!card) {
      fail(cardError);
    } else {
      row.CardNo = *card;
    }
  }

  if (result.Errors.size() == before) result.Rows.push_back(std::move(row));
}

}  // namespace

NameConversion NameToCp437(std::string_view utf8) {
  NameConversion result;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const auto cp = NextCodePoint(utf8, pos);
    if (!cp) {
      result.Error = "not valid UTF-8";
      return result;
    }
    const auto byte = UnicodeToCp437(*cp);
    // Control codes and the no-break space have glyphs but are no letters.
    if (!byte || *byte < 0x20 || *byte == 0x7F || *byte == 0xFF) {
      result.Error = "character " + Describe(*cp) + " is not in code page 437";
      if (byte) result.Error = "character " + Describe(*cp) + " is not allowed in a name";
      return result;
    }
    result.Cp437 += static_cast<char>(*byte);
  }
  return result;
}

ChecklistParse ParseChecklist(std::string_view csv) {
  ChecklistParse result;
  if (csv.substr(0, 3) == "\xEF\xBB\xBF") csv.remove_prefix(3);
  bool firstLine = true;
  int lineNo = 0;
  std::size_t pos = 0;
  while (pos < csv.size()) {
    ++lineNo;
    const std::size_t end = csv.find('\n', pos);
    std::string_view line = csv.substr(pos, end == std::string_view::npos ? csv.npos : end - pos);
    pos = end == std::string_view::npos ? csv.size() : end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (Trim(line).empty()) continue;
    const bool header = firstLine && [&] {
      std::string error;
      const auto fields = SplitFields(line, error);
      if (!fields) return false;
      std::string joined;
      for (const auto& f : *fields) joined += (joined.empty() ? "" : ",") + f;
      return EqualsIgnoringCase(joined, kChecklistHeader);
    }();
    firstLine = false;
    if (!header) ParseRow(line, lineNo, result);
  }
  return result;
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

std::string FormatChecklist(const std::vector<CardRow>& rows) {
  std::string text(kChecklistHeader);
  text += '\n';
  for (const auto& row : rows) {
    const auto set = CardSetByNumber(row.SetNumber);
    text += CsvField(Cp437ToUtf8(row.LastName)) + "," + CsvField(Cp437ToUtf8(row.FirstName)) + "," +
            CsvField(set ? set->Name : std::to_string(row.SetNumber)) + "," +
            std::to_string(row.Year) + "," + std::to_string(row.CardNo) + "\n";
  }
  return text;
}

}  // namespace vantrel::rookdb
