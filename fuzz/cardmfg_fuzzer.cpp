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

  for (int year = kFirstYear; year <= kLastYear; ++year) {
    const std::vector<CardSetInfo> sets = FindYearSets(list.pairs, std::to_string(year));
    if (sets.size() > kSetCount) fuzz::Fail("more sets than there are");
    for (const CardSetInfo& set : sets) {
      if (!CardSetByNumber(set.SetNumber())) fuzz::Fail("a set number that names no set");
    }
  }
  // The typed year is whatever the first pair holds.
  if (!list.pairs.empty()) FindYearSets(list.pairs, list.pairs.front().yearText);
  return 0;
}
