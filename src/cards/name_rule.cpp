#include "cards/name_rule.h"

#include <algorithm>
#include <bit>

#include "base/ascii.h"

namespace vantrel {
namespace {

constexpr std::array<std::string_view, 5> kSuffixes = {"JR", "SR", "II", "III", "IV"};

bool LeftOut(char c) { return c == '\'' || c == '.' || c == '-' || c == ' ' || c == '\t'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsSuffixLetters(std::string_view letters) {
  return std::find(kSuffixes.begin(), kSuffixes.end(), letters) != kSuffixes.end();
}

bool IsSuffix(std::string_view word) { return IsSuffixLetters(NameLetters(word)); }

// The words of `text`, split at blanks and at `separators`.
std::vector<std::string_view> Words(std::string_view text, std::string_view separators = {}) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && !IsBlank(text[i]) && separators.find(text[i]) == std::string_view::npos)
      continue;
    if (i > start) words.push_back(text.substr(start, i - start));
    start = i + 1;
  }
  return words;
}

// The text from the first word to the last; the letters ignore what lies
// between them.
std::string_view Span(std::string_view first, std::string_view last) {
  return {first.data(), static_cast<std::size_t>(last.data() + last.size() - first.data())};
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Adds the reading of `last` as the last name and `first` as the first
// name. A suffix typed after the first name belongs to the last ("Griffey,
// Ken Jr."). Without a comma the first name must hold a letter; with one it
// may be left empty ("Rose,": every Rose, and no Rosen).
void AddReading(TypedName& name, std::string_view last, std::string_view first, bool comma) {
  std::vector<std::string_view> firstWords = Words(first, ",");
  std::string lastText(last);
  if (!firstWords.empty() && (firstWords.size() > 1 || comma) && IsSuffix(firstWords.back())) {
    lastText.append(" ").append(firstWords.back());
    firstWords.pop_back();
  }
  FullNameReading reading{NameLetters(lastText), ""};
  for (std::string_view word : firstWords) reading.firstLetters += NameLetters(word);
  if (reading.lastLetters.empty() || (reading.firstLetters.empty() && !comma)) return;
  if (std::find(name.fullNames.begin(), name.fullNames.end(), reading) == name.fullNames.end())
    name.fullNames.push_back(std::move(reading));
}

// The edits from `typed` to `name`'s whole and to its base, the fewer.
std::optional<int> WholeEdits(std::string_view typed, const LastNameLetters& name, int most) {
  const auto apart = [&](std::size_t length) {
    return (typed.size() > length ? typed.size() - length : length - typed.size()) >
           static_cast<std::size_t>(most);
  };
  if (apart(name.whole.size()) && apart(name.base)) return std::nullopt;
  const std::optional<EditsToBeginnings> edits = EditsTo(typed, name.whole, most);
  if (!edits) return std::nullopt;
  const std::size_t whole = std::min<std::size_t>(name.whole.size(), kLastNameLength);
  const std::size_t base = std::min<std::size_t>(name.base, kLastNameLength);
  const int fewest = std::min((*edits)[whole], (*edits)[base]);
  if (fewest > most) return std::nullopt;
  return fewest;
}

// Which of the letters A to Z `letters` holds, one bit each.
std::uint32_t LettersPresent(std::string_view letters) {
  std::uint32_t present = 0;
  for (const char c : letters)
    if (c >= 'A' && c <= 'Z') present |= 1U << static_cast<unsigned>(c - 'A');
  return present;
}

// The fewest edits from `typed` to any beginning of `name`, and to the whole
// of it; nothing beyond `most`. A name shorter than the letters typed by
// more than `most` is too far from them, however it begins.
std::optional<Closeness> BeginningEdits(std::string_view typed, std::string_view name, int most) {
  if (name.size() + static_cast<std::size_t>(most) < typed.size()) return std::nullopt;
  const std::optional<EditsToBeginnings> edits = EditsTo(typed, name, most);
  if (!edits) return std::nullopt;
  const auto columns =
      static_cast<std::ptrdiff_t>(std::min<std::size_t>(name.size(), kLastNameLength));
  const int fewest = *std::min_element(edits->begin(), edits->begin() + columns + 1);
  if (fewest > most) return std::nullopt;
  return Closeness{fewest, (*edits)[static_cast<std::size_t>(columns)]};
}

}  // namespace

std::string NameLetters(std::string_view name) {
  std::string letters;
  letters.reserve(name.size());
  for (const char c : name)
    if (!LeftOut(c)) letters += AsciiUpper(c);
  return letters;
}

bool LettersBegin(std::string_view name, std::string_view letters) {
  std::size_t matched = 0;
  for (const char c : name) {
    if (matched == letters.size()) break;
    if (LeftOut(c)) continue;
    if (AsciiUpper(c) != letters[matched++]) return false;
  }
  return matched == letters.size();
}

LastNameLetters LastNameOf(std::string_view lastName) {
  // One pass into room for every character, as the scans read every key.
  LastNameLetters name;
  name.whole.resize(lastName.size());
  std::size_t size = 0;
  std::size_t words = 0;
  std::size_t lastWord = 0;  // where the last word's letters begin
  bool inWord = false;
  for (const char c : lastName) {
    if (IsBlank(c)) {
      inWord = false;
      continue;
    }
    if (!inWord) {
      inWord = true;
      ++words;
      lastWord = size;
    }
    if (!LeftOut(c)) name.whole[size++] = AsciiUpper(c);
  }
  name.whole.resize(size);
  name.base = size;
  if (words > 1 && IsSuffixLetters(std::string_view(name.whole).substr(lastWord)))
    name.base = lastWord;
  return name;
}

TypedName ReadTypedName(std::string_view typed) {
  TypedName name;
  name.asSpelled = AsciiUpper(typed);
  const std::string_view text = Trimmed(typed);
  name.letters = NameLetters(text);
  if (name.letters.size() < kLeastLetters) name.letters.clear();
  if (const std::size_t comma = text.find(','); comma != std::string_view::npos) {
    AddReading(name, text.substr(0, comma), text.substr(comma + 1), true);
    return name;
  }
  // A text far longer than the field is no name of two parts.
  if (text.size() > 2 * static_cast<std::size_t>(kTypedNameLength)) return name;
  const std::vector<std::string_view> words = Words(text);
  for (std::size_t split = 1; split < words.size(); ++split) {
    const std::string_view before = Span(words.front(), words[split - 1]);
    const std::string_view after = Span(words[split], words.back());
    AddReading(name, after, before, false);
    AddReading(name, before, after, false);
  }
  return name;
}

bool ReadingNames(const FullNameReading& reading, const LastNameLetters& lastName,
                  std::string_view firstName) {
  if (reading.lastLetters != lastName.whole && reading.lastLetters != lastName.Base()) return false;
  return NameLetters(firstName).starts_with(reading.firstLetters);
}

bool KeyMayHold(const LastNameLetters& key, bool keyFull, const FullNameReading& reading) {
  const std::string& last = reading.lastLetters;
  return last == key.whole || last == key.Base() || (keyFull && last.starts_with(key.whole));
}

int SlipEdits(std::size_t length) {
  if (length < 4) return 0;
  return length <= 6 ? 1 : 2;
}

namespace {

// The table's last three rows in turn, for EditsTo. Cell (i, j) lies at
// least |i - j| edits away, so only the band of j within `most` of i is
// counted, with a cell beyond it on either side for the next row to read;
// every count past `most` is kept as most + 1.
class EditRows {
 public:
  EditRows(std::string_view typed, std::string_view name, int most)
      : typed_(typed),
        name_(name.substr(0, kLastNameLength)),
        most_(most),
        band_(static_cast<std::size_t>(most)) {
    to_ = std::min(name_.size(), band_);
    for (std::size_t j = 0; j <= to_; ++j) rows_[0][j] = static_cast<int>(j);
    if (to_ < name_.size()) rows_[0][to_ + 1] = most_ + 1;
  }

  // Counts row i from the two above it; the fewest edits in it.
  int Count(std::size_t i) {
    const int beyond = most_ + 1;
    const std::size_t columns = name_.size();
    EditsToBeginnings& row = rows_[i % 3];
    const EditsToBeginnings& last = rows_[(i - 1) % 3];
    const EditsToBeginnings& older = rows_[(i + 1) % 3];  // two rows up
    from_ = i > band_ ? i - band_ : 1;
    to_ = std::min(columns, i + band_);
    if (from_ - 1 > columns) return beyond;
    row[from_ - 1] = from_ == 1 ? std::min(static_cast<int>(i), beyond) : beyond;
    int least = row[from_ - 1];
    for (std::size_t j = from_; j <= to_; ++j) {
      int edits = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + Changed(i, j)});
      if (Swapped(i, j)) edits = std::min(edits, older[j - 2] + 1);
      row[j] = std::min(edits, beyond);
      least = std::min(least, row[j]);
    }
    if (to_ < columns) row[to_ + 1] = beyond;
    return least;
  }

  // Row i as counted, every cell outside its band beyond `most`.
  EditsToBeginnings Row(std::size_t i) const {
    EditsToBeginnings edits;  // NOLINT(cppcoreguidelines-pro-type-member-init)
    edits.fill(most_ + 1);
    const EditsToBeginnings& row = rows_[i % 3];
    for (std::size_t j = i == 0 ? 0 : from_ - 1; j <= to_; ++j) edits[j] = row[j];
    return edits;
  }

 private:
  int Changed(std::size_t i, std::size_t j) const { return typed_[i - 1] == name_[j - 1] ? 0 : 1; }
  bool Swapped(std::size_t i, std::size_t j) const {
    return i > 1 && j > 1 && typed_[i - 1] == name_[j - 2] && typed_[i - 2] == name_[j - 1];
  }

  std::string_view typed_;
  std::string_view name_;
  int most_;
  std::size_t band_;
  std::size_t from_ = 0;
  std::size_t to_ = 0;
  std::array<EditsToBeginnings, 3> rows_;  // NOLINT(cppcoreguidelines-pro-type-member-init)
};

}  // namespace

std::optional<EditsToBeginnings> EditsTo(std::string_view typed, std::string_view name, int most) {
  EditRows rows(typed, name, most);
  int lastLeast = 0;
  for (std::size_t i = 1; i <= typed.size(); ++i) {
    const int least = rows.Count(i);
    // Every cell of a row grows from the two rows above it: once two rows
    // running lie beyond `most`, so does every row after them.
    if (least > most && lastLeast > most) return std::nullopt;
    lastLeast = least;
  }
  if (lastLeast > most) return std::nullopt;
  return rows.Row(typed.size());
}

SlipReadings::SlipReadings(const TypedName& typed) {
  const auto add = [this](std::string_view letters, bool beginning) {
    Reading reading{std::string(letters), SlipEdits(letters.size()), beginning, 0};
    // Of a beginning, a slip is looked for only where one can be: a text
    // that finds nobody with no edit.
    if (beginning && reading.most == 0) return;
    reading.present = LettersPresent(letters);
    readings_.push_back(std::move(reading));
  };
  add(typed.letters, true);
  for (const FullNameReading& reading : typed.fullNames) add(reading.lastLetters, false);
}

std::optional<Closeness> SlipReadings::CloseTo(const LastNameLetters& lastName) const {
  const std::uint32_t present = LettersPresent(lastName.whole);
  std::optional<Closeness> best;
  for (const Reading& reading : readings_) {
    // Each letter typed that the name lacks takes an edit of its own: a
    // cheap bound that spares most names the count.
    if (std::popcount(reading.present & ~present) > reading.most) continue;
    std::optional<Closeness> closeness;
    if (reading.beginning) {
      closeness = BeginningEdits(reading.letters, lastName.whole, reading.most);
    } else if (const std::optional<int> edits =
                   WholeEdits(reading.letters, lastName, reading.most)) {
      closeness = Closeness{*edits, *edits};
    }
    if (closeness && (!best || *closeness < *best)) best = closeness;
  }
  return best;
}

}  // namespace vantrel
