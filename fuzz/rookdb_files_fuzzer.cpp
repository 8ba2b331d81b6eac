// rookdb's reading of a card database: the record decoders, check and dump
// on the four files' bytes.
//
// Input: ROOK.IDX, ROOK.DAT, YEAR.DAT and CARDMFG.DAT in that order, cut at
// "~~~~"; fewer parts leave the later files missing.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "check.h"
#include "database.h"
#include "dump.h"
#include "fuzz_support.h"

using namespace vantrel;
using namespace vantrel::rookdb;

namespace {

// Whole records decode and encode back to the same bytes.
template <typename Decode, typename Encode>
void CheckRoundTrip(std::string_view bytes, std::size_t recordSize, Decode decode, Encode encode) {
  const std::string whole(bytes.substr(0, bytes.size() - bytes.size() % recordSize));
  if (encode(decode(bytes)) != whole) fuzz::Fail("records do not encode back to their bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = fuzz::SplitInput(fuzz::Bytes(data, size), "~~~~", kDataFiles.size());
  DatabaseFiles files;
  std::optional<std::string>* slots[] = {&files.index, &files.players, &files.years,
                                         &files.cardMfg};
  for (std::size_t i = 0; i < parts.size(); ++i) *slots[i] = std::string(parts[i]);

  if (files.index) CheckRoundTrip(*files.index, kIndexRecordSize, DecodeIndexFile, EncodeIndexFile);
  if (files.players)
    CheckRoundTrip(*files.players, kPlayerRecordSize, DecodePlayerFile, EncodePlayerFile);
  if (files.years) CheckRoundTrip(*files.years, kYearRecordSize, DecodeYearFile, EncodeYearFile);

  const std::vector<Fault> faults = CheckDatabase(files);
  for (const Fault& fault : faults) FormatFault(fault);
  const DumpOutcome dump = DumpDatabase(files);
  if (!dump.errors.empty() && !dump.csv.empty()) fuzz::Fail("a dump with both rows and errors");
  // A database that passes check dumps into a checklist that reads back
  // card for card and builds.
  if (faults.empty()) {
    if (!dump.errors.empty()) fuzz::Fail("dump refuses a database that check passes");
    const ChecklistParse back = ParseChecklist(dump.csv);
    if (!back.errors.empty()) fuzz::Fail("the checklist reader refuses what dump printed");
    if (back.rows.size() != DecodeYearFile(*files.years).size())
      fuzz::Fail("the dumped checklist lost or gained cards");
    if (!BuildDatabase(back.rows).db) fuzz::Fail("build refuses what dump printed");
  }
  return 0;
}
