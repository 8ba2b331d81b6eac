// rookdb's checklist reader, and what build makes of the rows it accepts.
//
// Input: a checklist CSV.

#include <cstddef>
#include <cstdint>

#include "check.h"
#include "database.h"
#include "fuzz_support.h"

using namespace vantrel;
using namespace vantrel::rookdb;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ChecklistParse parse = ParseChecklist(fuzz::Bytes(data, size));
  for (const Diagnostic& error : parse.errors)
    if (error.line < 0) fuzz::Fail("an error on a negative line");

  // The rows it accepted, written back as a checklist, read back the same.
  const ChecklistParse back = ParseChecklist(FormatChecklist(parse.rows));
  if (!back.errors.empty()) fuzz::Fail("a written checklist does not read back");
  if (back.rows != parse.rows) fuzz::Fail("a written checklist reads back other rows");

  // A database built from them passes check.
  const BuildOutcome built = BuildDatabase(parse.rows);
  if (!built.db) return 0;
  DatabaseFiles files;
  files.index = EncodeIndexFile(built.db->index);
  files.players = EncodePlayerFile(built.db->players);
  files.years = EncodeYearFile(built.db->years);
  files.cardMfg = FormatYearSets(built.db->cardMfg);
  if (!CheckDatabase(files).empty()) fuzz::Fail("check refuses a database that build made");
  return 0;
}
