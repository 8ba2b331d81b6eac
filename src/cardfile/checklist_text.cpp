#include "cardfile/checklist_text.h"

#include "base/cp437.h"
#include "cardfile/card_sets.h"

namespace vantrel {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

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

std::string ChecklistLine(std::string_view lastName, std::string_view firstName, int setNumber,
                          int year, int cardNo) {
  const auto set = CardSetByNumber(setNumber);
  return CsvField(Cp437ToUtf8(lastName)) + "," + CsvField(Cp437ToUtf8(firstName)) + "," +
         CsvField(set ? std::string(set->name) : std::to_string(setNumber)) + "," +
         std::to_string(year) + "," + std::to_string(cardNo) + "\n";
}

}  // namespace vantrel
