/*
 * Turns the text of card lists into set numbers and card numbers. ParseReleaseName splits a
 * release name into year and maker and looks the maker up in a fixed table; its result then feeds
 * IsBaseSet, which compares set names with that maker, and CardSetOf, which picks the final set
 * from the card number. ParseCardNumber needs the set number first, since the set decides which
 * marker may be dropped. Names are compared after Normalised has evened out blanks and case, and
 * nothing is kept between calls.
 */
#include "import/releases.h"

#include <charconv>
#include <string_view>

#include "base/ascii.h"
#include "cardfile/records.h"

namespace vantrel::rookdb {
namespace {

struct Maker {
  std::string_view name;  // lower case, single blanks
  CardSet set;
};

// Releases are matched whole: "Topps Traded Tiffany" or "Fleer Glossy" are
// other releases, not the sets they resemble.
constexpr Maker kMakers[] = {
    {"bowman", CardSet::kBowman},
    {"donruss", CardSet::kDonruss},
    {"donruss rookies", CardSet::kDonrussRookies},
    {"donruss the rookies", CardSet::kDonrussRookies},
    {"fleer", CardSet::kFleer},
    {"fleer update", CardSet::kFleerUpdate},
    {"leaf", CardSet::kLeaf},
    {"score", CardSet::kScore},
    {"score rookie & traded", CardSet::kScoreTraded},
    {"score rookie and traded", CardSet::kScoreTraded},
    {"score rookie/traded", CardSet::kScoreTraded},
    {"score traded", CardSet::kScoreTraded},
    {"topps", CardSet::kTopps},
    {"topps traded", CardSet::kToppsTraded},
    {"upper deck", CardSet::kUpperDeck},
};

// Runs of blanks as one, none at the ends; optionally '-' and '_' as blanks
// and letters in lower case.
std::string Normalised(std::string_view text, bool dashesAreBlanks, bool lower) {
  std::string out;
  bool blank = false;
  for (char c : text) {
    if (c == ' ' || c == '\t' || (dashesAreBlanks && (c == '-' || c == '_'))) {
      // A blank is only noted here and written before the next other character, so blanks at the
      // end never reach the result; while the result is empty none is noted.
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += lower ? AsciiLower(c) : c;
  }
  return out;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// "series 2", "series one", "low series", "high series"
bool IsSeries(std::string_view text) {
  if (text == "low series" || text == "high series") return true;
  if (!StartsWith(text, "series ")) return false;
  const std::string_view which = text.substr(7);
  return AllDigits(which) || which == "one" || which == "two" || which == "three";
}

}  // namespace

std::optional<ReleaseName> ParseReleaseName(std::string_view text) {
  // File names spell blanks as dashes; a release's own name keeps its dashes.
  const bool fileName = text.find(' ') == std::string_view::npos;
  const std::string written = Normalised(text, fileName, false);
  // Six characters are the least that fit: four digits, a blank and one letter of the maker.
  if (written.size() < 6 || !AllDigits(std::string_view(written).substr(0, 4)) ||
      written[4] != ' ') {
    return std::nullopt;
  }
  ReleaseName release;
  std::from_chars(written.data(), written.data() + 4, release.year);
  release.maker = written.substr(5);
  // The maker is already normalised, so its lower-case copy has the same length and nine
  // characters can be cut from the original: "Fleer Baseball" becomes "Fleer", case kept.
  if (EndsWith(Normalised(release.maker, false, true), " baseball")) {
    release.maker.resize(release.maker.size() - 9);
  }
  const std::string maker = Normalised(release.maker, false, true);
  // "1987 Baseball" leaves "Baseball" with no blank before it, which the cut above does not touch,
  // so it is turned away here.
  if (maker.empty() || maker == "baseball") return std::nullopt;
  for (const auto& known : kMakers) {
    if (maker == known.name) release.setNumber = Number(known.set);
  }
  return release;
}

bool IsBaseSet(std::string_view setName, const ReleaseName& release) {
  const std::string name = Normalised(setName, false, true);
  // A view into `name`, which must stay unchanged while `rest` is trimmed.
  std::string_view rest = name;
  if (EndsWith(rest, " baseball")) rest.remove_suffix(9);
  const std::string year = std::to_string(release.year);
  if (StartsWith(rest, year + " ")) rest.remove_prefix(year.size() + 1);
  const std::string maker = Normalised(release.maker, false, true);
  if (rest == maker || rest == "base" || rest == "base set") return true;
  // The longer prefix goes first: "base set series 2" must leave "series 2", not "set series 2".
  if (StartsWith(rest, "base set ")) {
    rest.remove_prefix(9);
  } else if (StartsWith(rest, "base ")) {
    rest.remove_prefix(5);
  }
  return IsSeries(rest);
}

std::optional<int> ParseCardNumber(std::string_view text, int setNumber, bool* variation) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (HasUPrefix(setNumber)) {
    // "U-" is tried before "U"; otherwise "U-27" would leave "-27", which has no leading digit.
    if (StartsWith(text, "U-")) {
      text.remove_prefix(2);
    } else if (StartsWith(text, "U")) {
      text.remove_prefix(1);
    }
  }
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  // Five digits at most keep the value within an int, so the conversion below cannot overflow.
  if (digits == 0 || digits > 5) return std::nullopt;
  int number = 0;
  std::from_chars(text.data(), text.data() + digits, number);
  text.remove_prefix(digits);
  if (HasTSuffix(setNumber) && StartsWith(text, "T")) {
    text.remove_prefix(1);
  }
  const bool lettered = text.size() == 1 && text[0] >= 'a' && text[0] <= 'z';
  if (!text.empty() && !lettered) return std::nullopt;
  if (number < 1 || number > kMaxCardNo) return std::nullopt;
  // Written only on success; after an empty result the caller's flag holds its old value.
  if (variation != nullptr) *variation = lettered;
  return number;
}

int CardSetOf(const ReleaseName& release, int cardNo) {
  // The table of makers has no name for the Ext set, so only the card number leads to it: in 1989,
  // card 700 stays Upper Deck and 701 moves.
  if (release.setNumber == Number(CardSet::kUpperDeck) && release.year >= 1989 && cardNo >= 701 &&
      cardNo <= 800) {
    return Number(CardSet::kUpperDeckExt);
  }
  return release.setNumber;
}

}  // namespace vantrel::rookdb
