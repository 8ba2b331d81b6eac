// The collection file's reader and writer: what the program writes back of
// a file it accepted reads back as the same cards with the same copies,
// keeps each row's text, and is read the same again.
//
// Input: a collection file (a checklist CSV).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

#include "cardfile/collection_file.h"
#include "fuzz_support.h"

using namespace vantrel;

namespace {

std::vector<std::pair<CardRow, int>> Cards(const std::vector<CollectionRow>& rows) {
  std::vector<std::pair<CardRow, int>> cards;
  cards.reserve(rows.size());
  for (const CollectionRow& row : rows) {
    if (row.copies < 0 || row.copies > kMostCopies) fuzz::Fail("a count of copies out of range");
    cards.emplace_back(row.card, row.copies);
  }
  std::sort(cards.begin(), cards.end());
  return cards;
}

// A line read as views of itself gives what SplitRow gives.
void CheckRowViews(std::string_view line) {
  const OrLineFault<RowFields> split = SplitRow(line, 1);
  RowFields unquoted;
  const OrLineFault<RowViews> views = SplitRowViews(line, 1, unquoted);
  if (views.index() != split.index()) fuzz::Fail("a row's views and its fields disagree");
  if (const auto* fault = std::get_if<LineFault>(&split)) {
    if (std::get<LineFault>(views).reason != fault->reason)
      fuzz::Fail("a row's views give another fault");
    return;
  }
  const RowFields& f = std::get<RowFields>(split);
  const RowViews& v = std::get<RowViews>(views);
  if (v.lastName != f.lastName || v.firstName != f.firstName || v.set != f.set ||
      v.year != f.year || v.card != f.card || v.copies != f.copies)
    fuzz::Fail("a row's views give other fields");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (const TextLine& line : SplitLines(fuzz::Bytes(data, size))) CheckRowViews(line.text);
  const CollectionParse parse = ParseCollection(fuzz::Bytes(data, size));
  if (parse.fault) {
    if (parse.fault->line < 1) fuzz::Fail("a fault of a parse without its line");
    return 0;
  }
  const std::string written = FormatCollection(parse.rows);
  const CollectionParse back = ParseCollection(written);
  if (back.fault) fuzz::Fail("a written collection does not read back");
  if (Cards(back.rows) != Cards(parse.rows)) fuzz::Fail("a written collection reads other cards");
  std::vector<std::string> before, after;
  for (const CollectionRow& row : parse.rows) before.push_back(row.text);
  for (const CollectionRow& row : back.rows) after.push_back(row.text);
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  if (before != after) fuzz::Fail("a row's text changed on the way back");
  if (FormatCollection(back.rows) != written) fuzz::Fail("writing twice gives another file");
  return 0;
}
