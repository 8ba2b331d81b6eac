#include "checklist.h"

#include <charconv>
#include <optional>

#include "base/ascii.h"
#include "base/cp437.h"
#include "base/utf8.h"
#include "cardfile/records.h"
#include "cardfile/text_forms.h"
#include "quote.h"

namespace vantrel::rookdb {
namespace {

std::string Describe(char32_t cp) {
  std::string text;
  if (cp >= 0x20 && !(cp >= 0x7F && cp < 0xA0)) AppendUtf8(text, cp);
  char hex[16];
  auto [end, ec] = std::to_chars(hex, hex + sizeof hex, static_cast<unsigned long>(cp), 16);
  std::string code(hex, end);
  if (code.size() < 4) code.insert(0, 4 - code.size(), '0');
  for (auto& c : code) c = AsciiUpper(c);
  return text.empty() ? "U+" + code : "\"" + text + "\" (U+" + code + ")";
}

std::optional<int> SetNumberOf(std::string_view text) {
  if (text.size() == 1) {
    if (const auto set = CardSetByCode(text[0])) return set->SetNumber();
  }
  for (const auto& set : CardSets()) {
    if (EqualsIgnoringAsciiCase(text, set.name)) return set.SetNumber();
  }
  return std::nullopt;
}

// Up to nine digits, and at most `max`.
std::optional<int> NumberAtMost(std::string_view text, int max) {
  const std::optional<int> value = ParseDigits(text, 9);
  if (!value || *value > max) return std::nullopt;
  return value;
}

// The card number without its set's marker.
std::optional<int> ParseCardNo(std::string_view text, int setNumber, std::string& error) {
  const MarkedDigits marked = WithoutMarker(text, setNumber);
  if (marked.stray == MarkedDigits::Stray::kU) {
    error = "card " + QuoteField(text) + ": only Fleer Update numbers have a U";
    return std::nullopt;
  }
  if (marked.stray == MarkedDigits::Stray::kT) {
    error = "card " + QuoteField(text) + ": only Score Traded and Topps Traded numbers have a T";
    return std::nullopt;
  }
  const auto value = NumberAtMost(marked.digits, kMaxCardNo);
  if (!value) {
    error = "card " + QuoteField(text) + " is not a number from 0 to 32767";
    return std::nullopt;
  }
  // Written with its set's mark, as the display shows it.
  if (const std::string marked = MarkedCardNo(*value, setNumber);
      !CardNoShowsWhole(*value, setNumber)) {
    error = "card " + QuoteField(text) +
            (EqualsIgnoringAsciiCase(marked, text) ? " is" : " is " + marked + ",") +
            " longer than the " + std::to_string(kCardNoWidth) +
            " characters a card number is shown in";
    return std::nullopt;
  }
  return value;
}

// The last name of a row in code page 437 with a capital first letter, or
// nothing with what is wrong said in `error`.
std::optional<std::string> RowLastName(std::string_view field, std::string& error) {
  const auto last = NameToCp437(TrimBlanks(field));
  if (!last.error.empty()) {
    error = "last name: " + last.error;
  } else if (last.cp437.empty()) {
    error = "the last name is empty";
  } else if (AsciiUpper(last.cp437[0]) < 'A' || AsciiUpper(last.cp437[0]) > 'Z') {
    error = "last name " + QuoteField(TrimBlanks(field)) + " does not begin with a letter A to Z";
  } else if (last.cp437.size() > static_cast<std::size_t>(kLastNameLength)) {
    error = "last name " + QuoteField(TrimBlanks(field)) + " is longer than " +
            std::to_string(kLastNameLength) + " characters";
  } else {
    std::string name = last.cp437;
    name[0] = AsciiUpper(name[0]);
    return name;
  }
  return std::nullopt;
}

// The first name of a row in code page 437, or nothing as above.
std::optional<std::string> RowFirstName(std::string_view field, std::string& error) {
  const auto first = NameToCp437(TrimBlanks(field));
  if (!first.error.empty()) {
    error = "first name: " + first.error;
  } else if (first.cp437.size() > static_cast<std::size_t>(kFirstNameLength)) {
    error = "first name " + QuoteField(TrimBlanks(field)) + " is longer than " +
            std::to_string(kFirstNameLength) + " characters";
  } else {
    return first.cp437;
  }
  return std::nullopt;
}

void ParseRow(std::string_view line, int lineNo, ChecklistParse& result) {
  auto fail = [&](std::string message) { result.errors.push_back({lineNo, std::move(message)}); };
  OrLineFault<RowFields> split = SplitRow(line, lineNo);
  if (const LineFault* fault = std::get_if<LineFault>(&split)) return fail(fault->reason);
  const RowFields& f = std::get<RowFields>(split);
  std::string error;
  const std::size_t before = result.errors.size();
  CardRow row;
  row.line = lineNo;
  // Each field is checked, so one row reports all that is wrong with it.
  if (auto last = RowLastName(f.lastName, error)) {
    row.lastName = std::move(*last);
  } else {
    fail(error);
  }
  if (auto first = RowFirstName(f.firstName, error)) {
    row.firstName = std::move(*first);
  } else {
    fail(error);
  }
  const auto set = SetNumberOf(f.set);
  if (!set) {
    fail("unknown set " + QuoteField(f.set) +
         " (use one of the twelve set names or codes 1-9, A-C)");
  } else {
    row.setNumber = *set;
  }
  const auto year = NumberAtMost(f.year, 9999);
  if (!year || *year < kFirstYear || *year > kLastYear) {
    fail("year " + QuoteField(f.year) + " is not from " + std::to_string(kFirstYear) + " to " +
         std::to_string(kLastYear));
  } else {
    row.year = *year;
  }
  if (set) {
    const auto card = ParseCardNo(f.card, *set, error);
    if (!card) {
      fail(error);
    } else {
      row.cardNo = *card;
    }
  }
  // A collection's count of copies says nothing of the card itself.
  if (f.copies && !ParseCopies(*f.copies)) {
    fail("copies " + QuoteField(*f.copies) + " is not a number from 0 to " +
         std::to_string(kMostCopies));
  }
  if (result.errors.size() == before) result.rows.push_back(std::move(row));
}

}  // namespace

NameConversion NameToCp437(std::string_view utf8) {
  NameConversion result;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const auto cp = DecodeUtf8At(utf8, pos);
    if (!cp) {
      result.error = "not valid UTF-8";
      return result;
    }
    const auto byte = UnicodeToCp437(*cp);
    // Control codes and the no-break space have glyphs but are no letters.
    if (!byte || *byte < 0x20 || *byte == 0x7F || *byte == 0xFF) {
      result.error = "character " + Describe(*cp) + " is not in code page 437";
      if (byte) result.error = "character " + Describe(*cp) + " is not allowed in a name";
      return result;
    }
    result.cp437 += static_cast<char>(*byte);
  }
  return result;
}

ChecklistParse ParseChecklist(std::string_view csv) {
  ChecklistParse result;
  if (csv.starts_with(kByteOrderMark)) csv.remove_prefix(kByteOrderMark.size());
  bool firstLine = true;
  for (const TextLine& line : SplitLines(csv)) {
    if (TrimBlanks(line.text).empty()) continue;
    const bool header = firstLine && IsChecklistHeader(line.text);
    firstLine = false;
    if (!header) ParseRow(line.text, line.number, result);
  }
  return result;
}

std::string FormatChecklist(const std::vector<CardRow>& rows) {
  std::string text(kChecklistHeader);
  text += '\n';
  for (const auto& row : rows)
    text += ChecklistLine(row.lastName, row.firstName, row.setNumber, row.year, row.cardNo);
  return text;
}

}  // namespace vantrel::rookdb
