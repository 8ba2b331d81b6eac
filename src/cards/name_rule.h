#pragma once
// How a typed name finds players: the one rule behind the name field and
// vantrel --find. A name is typed as the first letters of the last name as
// the card spells it (as ever), or with letter case, apostrophes, periods,
// hyphens and blanks left out ("oneill", "mc gwire"), or as a full name in
// either order ("ken griffey", "griffey ken", "Griffey, Ken"), its first
// name cut ("k griffey") and its suffix left out ("griffey"). Where nothing
// matches, the last names a slip away are offered.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cardfile/records.h"

namespace vantrel {

// Letters that begin a last name with nothing left out: at least this many.
inline constexpr std::size_t kLeastLetters = 3;

// The characters a name may be typed in the name field: a full name with a
// comma, its suffix and a blank between each.
inline constexpr int kTypedNameLength = kLastNameLength + 2 + kFirstNameLength;

// `name` as the rule compares it: the letters a to z in capitals, with
// apostrophes, periods, hyphens and blanks left out ("O'Neill" and "o neill"
// are both ONEILL). Any other character stays as it is.
std::string NameLetters(std::string_view name);
// Whether NameLetters(name) begins with `letters`, without making them.
bool LettersBegin(std::string_view name, std::string_view letters);

// A last name's letters and, where its last word is a suffix (Jr., Sr., II,
// III, IV), how many of them come before the suffix; a last name without
// one has base == whole.size().
struct LastNameLetters {
  std::string whole;
  std::size_t base = 0;
  std::string_view Base() const { return std::string_view(whole).substr(0, base); }
};
LastNameLetters LastNameOf(std::string_view lastName);

// One way to read a typed full name: the whole last name (with or without
// its suffix) and the first letters of the first name (empty: any).
struct FullNameReading {
  std::string lastLetters;
  std::string firstLetters;
  friend bool operator==(const FullNameReading&, const FullNameReading&) = default;
};

// Every way a typed text may name players.
struct TypedName {
  // The text in capitals, a blank after it kept: the beginning of a last
  // name as the card spells it, as the search has always read it.
  std::string asSpelled;
  // NameLetters of the text: the beginning of a last name with nothing left
  // out; empty when it has fewer than kLeastLetters.
  std::string letters;
  // With a comma, the last name before it and the first name after it;
  // without, each split between two words, read both ways round.
  std::vector<FullNameReading> fullNames;
};
TypedName ReadTypedName(std::string_view typed);

// Whether a player of this last and first name is the one `reading` names:
// his last name whole, with or without its suffix, and his first name
// beginning with the reading's letters.
bool ReadingNames(const FullNameReading& reading, const LastNameLetters& lastName,
                  std::string_view firstName);

// Whether a name key may belong to a player `reading` names, so that his
// record is worth reading: the key's letters are the reading's last name,
// with or without its suffix, or begin it where the key was cut to its 14
// characters (`keyFull`).
bool KeyMayHold(const LastNameLetters& key, bool keyFull, const FullNameReading& reading);

// The most letters a slip in a typed last name of `length` letters may
// change: none below four letters, one up to six, two from seven.
int SlipEdits(std::size_t length);

// The edits (a letter changed, left out or added, two neighbours swapped)
// from `typed` to each beginning of `name`: [j] for its first j letters.
// Nothing once every beginning takes more than `most`, which ends the count
// early. Names longer than kLastNameLength count that many letters.
using EditsToBeginnings = std::array<int, kLastNameLength + 1>;
std::optional<EditsToBeginnings> EditsTo(std::string_view typed, std::string_view name, int most);

// How far a last name lies from a typed text: the fewest edits of any
// reading within its SlipEdits; ties are told apart by the edits to the
// whole name.
struct Closeness {
  int edits = 0;
  int wholeEdits = 0;
  friend auto operator<=>(const Closeness&, const Closeness&) = default;
};

// The readings of a typed text a slip is looked for in: the text as the
// beginning of a last name (four letters or more), and each full name's
// last name, whole. Made once for a scan of every key.
class SlipReadings {
 public:
  explicit SlipReadings(const TypedName& typed);
  // How close `lastName` is; nothing when no reading is within its edits.
  std::optional<Closeness> CloseTo(const LastNameLetters& lastName) const;

 private:
  struct Reading {
    std::string letters;
    int most = 0;               // SlipEdits of its letters
    bool beginning = false;     // of a last name, not the whole of one
    std::uint32_t present = 0;  // which letters A to Z it holds, one bit each
  };
  std::vector<Reading> readings_;
};

}  // namespace vantrel
