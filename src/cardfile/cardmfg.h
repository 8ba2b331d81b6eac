#pragma once
// CARDMFG.DAT: the year and set-code pairs that say which sets each year
// offers, as text.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cardfile/records.h"

namespace vantrel {

struct YearSets {
  std::string YearText;  // compared as text with the typed year
  std::string SetCodes;  // one CardSetCode per set, in the order offered

  friend bool operator==(const YearSets&, const YearSets&) = default;
};

struct YearSetsList {
  std::vector<YearSets> Pairs;  // in file order, at most the capacity
  bool Truncated = false;       // the file held more pairs than the capacity
};

// Reads the pairs of CARDMFG.DAT. Fields are separated by a comma or a line
// end (CR LF, LF or CR); a field's leading blanks (and tabs) are skipped; an
// unquoted field ends at the next comma or line end and loses its trailing
// blanks; a field may be enclosed in double quotes (a quoted field ends at
// the closing quote or the line end; anything between the closing quote and
// the next separator is ignored). Reading stops at the end of the text or at
// a Ctrl-Z, the old end-of-file mark; blank space after the last pair is not
// a pair, and a pair cut short by the end has empty codes. Any bytes are
// accepted. At most `capacity` pairs are read; Truncated tells of more. SetCodes are kept whole,
// even beyond twelve characters: the reader of the pairs enforces its own limit.
YearSetsList ParseYearSets(std::string_view text, std::size_t capacity = kYearSetsCapacity);

// The pairs as CARDMFG.DAT text: "YEAR,CODES" per line, CR LF line ends.
std::string FormatYearSets(const std::vector<YearSets>& pairs);

}  // namespace vantrel
