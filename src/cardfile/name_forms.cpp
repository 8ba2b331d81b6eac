#include "cardfile/name_forms.h"

#include <array>
#include <optional>
#include <vector>

#include "base/ascii.h"
#include "base/utf8.h"

namespace vantrel {
namespace {

// Forms of one first name; the first stands for them all. Forms that may
// be other names too (Will and Bill, Rob and Bob) stay in rows of their own.
constexpr std::array<std::array<std::string_view, 5>, 44> kNameForms = {{
    {"len", "lenny", "leonard"},
    {"dave", "david"},
    {"bill", "billy", "william"},
    {"will", "willie"},
    {"bob", "bobby"},
    {"rob", "robby", "robbie"},
    {"ted", "teddy"},
    {"mike", "michael"},
    {"rick", "ricky", "rich", "richie", "richard"},
    {"jim", "jimmy", "jimmie", "james"},
    {"tom", "tommy", "thomas"},
    {"tim", "timmy", "timothy"},
    {"joe", "joey", "joseph"},
    {"dan", "danny", "daniel"},
    {"don", "donnie", "donny", "donald"},
    {"ken", "kenny", "kenneth"},
    {"ron", "ronnie", "ronald"},
    {"sam", "sammy", "samuel"},
    {"charlie", "charles", "chuck"},
    {"lou", "louis", "louie"},
    {"herm", "herman"},
    {"manny", "manuel"},
    {"les", "lester"},
    {"greg", "gregg", "gregory"},
    {"gene", "geno"},
    {"steve", "steven", "stephen"},
    {"chris", "christopher"},
    {"tony", "anthony"},
    {"andy", "andrew"},
    {"matt", "matthew"},
    {"pat", "patrick"},
    {"ed", "eddie", "eddy", "edward"},
    {"al", "alan", "allan"},
    {"fred", "freddie", "freddy", "alfredo"},
    {"ernie", "earnie", "ernest"},
    {"stu", "stewart"},
    {"jerry", "gerald", "gerry"},
    {"larry", "lawrence"},
    {"doug", "douglas"},
    {"jeff", "jeffrey"},
    {"nick", "nicky", "nicholas"},
    {"heath", "heathcliff"},
    {"ben", "benny", "benjamin"},
    {"john", "johnny"},
}};

// The suffixes that follow a last name, folded.
constexpr std::array<std::string_view, 5> kSuffixes = {"jr", "sr", "ii", "iii", "iv"};

// The plain letters of the accented Latin-1 letters U+00C0 to U+00FF, where
// they are letters.
constexpr std::array<std::string_view, 64> kLatin1Letters = {
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y",
};

// The character at `cp` as it folds: a lower-case letter or digit, the
// plain letters of an accented one, nothing for anything that parts words,
// and the character itself for a letter of another script.
std::optional<std::string> FoldedChar(char32_t cp) {
  if (cp < 0x80) {
    const char c = AsciiLower(static_cast<char>(cp));
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return std::string(1, c);
    return std::nullopt;
  }
  if (cp >= 0xC0 && cp <= 0xFF) {
    const std::string_view plain = kLatin1Letters[cp - 0xC0];
    if (plain.empty()) return std::nullopt;
    return std::string(plain);
  }
  if (cp < 0xC0) return std::nullopt;  // Latin-1 signs and blanks
  std::string same;
  AppendUtf8(same, cp);
  return same;
}

// The words of a name, folded; a byte that is not UTF-8 parts words.
std::vector<std::string> FoldedWords(std::string_view name) {
  std::vector<std::string> words(1);
  std::size_t pos = 0;
  while (pos < name.size()) {
    const std::optional<char32_t> cp = DecodeUtf8At(name, pos);
    if (!cp) ++pos;
    const std::optional<std::string> folded = cp ? FoldedChar(*cp) : std::nullopt;
    if (folded) {
      words.back() += *folded;
    } else if (!words.back().empty()) {
      words.emplace_back();
    }
  }
  if (words.back().empty()) words.pop_back();
  return words;
}

bool IsSuffix(std::string_view word) {
  for (const std::string_view suffix : kSuffixes)
    if (word == suffix) return true;
  return false;
}

bool AllLetters(std::string_view word) {
  for (const char c : word)
    if (c >= '0' && c <= '9') return false;
  return true;
}

}  // namespace

std::string CommonFirstName(const std::string& foldedFirstName) {
  for (const auto& forms : kNameForms) {
    for (std::string_view form : forms) {
      if (!form.empty() && form == foldedFirstName) return std::string(forms[0]);
    }
  }
  return foldedFirstName;
}

std::string FoldedLastName(std::string_view name) {
  std::vector<std::string> words = FoldedWords(name);
  if (words.size() > 1 && IsSuffix(words.back())) words.pop_back();
  std::string folded;
  for (const std::string& word : words) folded += word;
  return folded;
}

std::string FoldedFirstName(std::string_view name) {
  std::string folded;
  for (const std::string& word : FoldedWords(name))
    if (AllLetters(word)) folded += word;
  return folded;
}

bool FirstNamesAgree(std::string_view a, std::string_view b) {
  const std::string x = FoldedFirstName(a);
  const std::string y = FoldedFirstName(b);
  if (x.empty() || y.empty() || x == y) return true;
  // An initial, with or without its full stop.
  if (x.size() == 1 || y.size() == 1) return x.front() == y.front();
  return CommonFirstName(x) == CommonFirstName(y);
}

}  // namespace vantrel
