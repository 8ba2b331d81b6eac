#pragma once
// CARDMFG.DAT: the year and set-code pairs that say which sets each year
// offers, as text.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "cardfile/records.h"

namespace vantrel {

struct YearSets {
  std::string yearText;  // compared as text with the typed year
  std::string setCodes;  // one CardSetCode per set, in the order offered

  friend bool operator==(const YearSets&, const YearSets&) = default;
};

// The longest CARDMFG.DAT there is reason to read. A valid file holds at
// most 45 pairs of a four-digit year and at most twelve codes: with both
// fields quoted and CR LF line ends that is 23 bytes a pair, 1,035 in all, and
// 45 lines filled to 80 columns with blanks are 3,690. 64 KiB leaves ample
// room for blanks, and reads in well under a millisecond; anything longer is
// no list of card sets, and is refused by its length.
inline constexpr std::uintmax_t kCardMfgMaxBytes = 65536;  // 64 KiB

struct YearSetsList {
  std::vector<YearSets> pairs;  // in file order, at most the capacity
  bool truncated = false;       // the file held more pairs than the capacity
  bool tooLarge = false;        // reading went on past its byte limit
};

// Reads the pairs of CARDMFG.DAT. Fields are separated by a comma or a line
// end (CR LF, LF or CR); a field's leading blanks (and tabs) are skipped; an
// unquoted field ends at the next comma or line end and loses its trailing
// blanks; a field may be enclosed in double quotes (a quoted field ends at
// the closing quote or the line end; anything between the closing quote and
// the next separator is ignored). Reading stops at the end of the text or at
// a Ctrl-Z, the old end-of-file mark; blank space after the last pair is not
// a pair, and a pair cut short by the end has empty codes. Any bytes are
// accepted. At most `capacity` pairs are read; Truncated tells of more.
// SetCodes are kept whole, even beyond twelve characters: the reader of the
// pairs enforces its own limit.
YearSetsList ParseYearSets(std::string_view text, std::size_t capacity = kYearSetsCapacity);

// ParseYearSets on the bytes of `in` from its position, read one at a time:
// only the field being read is held. At most `maxBytes` bytes are taken;
// when the pairs go on beyond them, reading stops there with TooLarge set
// (Pairs then hold what was read before).
YearSetsList ReadYearSets(std::istream& in, std::size_t capacity = kYearSetsCapacity,
                          std::uintmax_t maxBytes = kCardMfgMaxBytes);

// The pairs as CARDMFG.DAT text: "YEAR,CODES" per line, CR LF line ends.
std::string FormatYearSets(const std::vector<YearSets>& pairs);

}  // namespace vantrel
