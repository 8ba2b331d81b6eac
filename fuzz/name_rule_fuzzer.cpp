// The name search's rule on any text: how a typed text is read, and the
// count of edits behind the close names, against a plain count of the whole
// table.
//
// Input: a typed text, then "~~~~" and a last name; a first byte of the
// name's part, taken modulo 4, is the most edits counted.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cards/name_rule.h"
#include "fuzz_support.h"

using namespace vantrel;

namespace {

// The edits from `a` to each beginning of `b`, every cell counted.
std::vector<int> PlainEdits(std::string_view a, std::string_view b) {
  std::vector<std::vector<int>> d(a.size() + 1, std::vector<int>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = static_cast<int>(i);
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = static_cast<int>(j);
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      d[i][j] = std::min(
          {d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()];
}

void CheckReading(std::string_view typed) {
  const TypedName name = ReadTypedName(typed);
  if (!name.letters.empty() && name.letters.size() < kLeastLetters)
    fuzz::Fail("letters fewer than a beginning needs");
  if (name.letters.find_first_of(" '.-") != std::string::npos)
    fuzz::Fail("letters kept what the rule leaves out");
  for (const FullNameReading& reading : name.fullNames)
    if (reading.lastLetters.empty()) fuzz::Fail("a full name without a last name");
}

void CheckEdits(std::string_view typed, std::string_view name, int most) {
  typed = typed.substr(0, 40);
  name = name.substr(0, kLastNameLength);
  const std::vector<int> want = PlainEdits(typed, name);
  const std::optional<EditsToBeginnings> got = EditsTo(typed, name, most);
  const bool within = std::any_of(want.begin(), want.end(), [most](int e) { return e <= most; });
  if (got.has_value() != within) fuzz::Fail("the count ended early, or too late");
  if (!got) return;
  for (std::size_t j = 0; j < want.size(); ++j) {
    if (want[j] <= most ? (*got)[j] != want[j] : (*got)[j] <= most)
      fuzz::Fail("a count within the most differs from the plain count");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = fuzz::SplitInput(fuzz::Bytes(data, size), "~~~~", 2);
  const std::string_view typed = parts[0];
  CheckReading(typed);
  if (parts.size() < 2 || parts[1].empty()) return 0;
  const int most = static_cast<unsigned char>(parts[1][0]) % 4;
  const std::string_view name = parts[1].substr(1);
  CheckEdits(typed, name, most);
  // The close names' measure of the last name, for every reading.
  const std::optional<Closeness> closeness =
      SlipReadings(ReadTypedName(typed)).CloseTo(LastNameOf(name));
  if (closeness && (closeness->edits < 0 || closeness->edits > 2))
    fuzz::Fail("a close name beyond two edits");
  return 0;
}
