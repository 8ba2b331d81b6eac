// The program's reading of CARDMFG.DAT and the year search's choice of sets
// from it.
//
// Input: the file's text.

#include <cstddef>
#include <cstdint>
#include <string>

#include "cardfile/cardmfg.h"
#include "cards/year_search.h"
#include "fuzz_support.h"

using namespace vantrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const YearSetsList list = ParseYearSets(fuzz::Bytes(data, size), kYearSetsCapacity);
  if (list.pairs.size() > kYearSetsCapacity) fuzz::Fail("more pairs than the capacity");
  if (list.truncated && list.pairs.size() != kYearSetsCapacity)
    fuzz::Fail("cut short before the capacity");

  YearSearchState state;
  state.yearSetsTable = list.pairs;
  for (int year = kFirstYear; year <= kLastYear; ++year) {
    state.yearText = std::to_string(year);
    FindYearSets(state);
    if (state.setCount < 0 || state.setCount > kSetCount) fuzz::Fail("set count out of range");
    for (int i = 1; i <= state.setCount; ++i) {
      if (!CardSetByNumber(state.setNumbers[static_cast<std::size_t>(i)]))
        fuzz::Fail("a set number that names no set");
    }
  }
  // The typed year is whatever the first pair holds.
  if (!list.pairs.empty()) {
    state.yearText = list.pairs.front().yearText;
    FindYearSets(state);
  }
  return 0;
}
