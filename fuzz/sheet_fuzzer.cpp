// A collector's spreadsheet: every row the reader accepts names a card the
// twelve sets could hold, with a count of copies in range, on a line of the
// text after its header; a sheet refused says why.
//
// Input: a spreadsheet saved as CSV.

#include <cstddef>
#include <cstdint>

#include "cardfile/card_sets.h"
#include "cardfile/checklist_row.h"
#include "cardfile/records.h"
#include "cardfile/sheet.h"
#include "fuzz_support.h"

using namespace vantrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Sheet sheet = ParseSheet(fuzz::Bytes(data, size));
  if (!sheet.fault.empty()) {
    if (!sheet.rows.empty()) fuzz::Fail("a refused sheet with rows");
    return 0;
  }
  int line = 1;
  for (const SheetRow& row : sheet.rows) {
    if (row.line <= line) fuzz::Fail("a row not after the one before it");
    line = row.line;
    if (row.unreadable) {
      if (row.unreadable->empty()) fuzz::Fail("a row refused without a reason");
      continue;
    }
    if (!CardSetByNumber(row.setNumber)) fuzz::Fail("a row of no set");
    if (row.year < kFirstYear || row.year > kLastYear) fuzz::Fail("a year out of range");
    if (row.cardNo < 0 || row.cardNo > kMaxCardNo) fuzz::Fail("a card number out of range");
    if (row.copies < 0 || row.copies > kMostCopies) fuzz::Fail("a count of copies out of range");
  }
  return 0;
}
