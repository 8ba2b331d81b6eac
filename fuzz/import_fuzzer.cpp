// rookdb import: JSON card lists read from a folder into checklist rows.
//
// Input: up to three files, cut at a NUL byte (which no JSON text holds),
// named as releases of three of the twelve sets; a file's own "name" may
// name another.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "import/import.h"

using namespace vantrel;
using namespace vantrel::rookdb;

namespace {

constexpr std::string_view kNames[] = {"1987/1987-Fleer.json", "1987/1987-Donruss.json",
                                       "1988/1988-Score.json"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts =
      fuzz::SplitInput(fuzz::Bytes(data, size), std::string_view("\0", 1), std::size(kNames));
  const auto dir = fuzz::ScratchDir() / "cardlists";
  std::filesystem::remove_all(dir);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const auto path = dir / kNames[i];
    std::filesystem::create_directories(path.parent_path());
    fuzz::WriteFile(path, parts[i]);
  }

  const ImportResult result = ImportCardLists(dir);
  FormatImportSummary(result.report);
  // What import prints, build reads: every row is a checklist row.
  const ChecklistParse back = ParseChecklist(FormatChecklist(result.rows));
  if (!back.errors.empty()) fuzz::Fail("the checklist reader refuses an imported row");
  if (back.rows != result.rows) fuzz::Fail("imported rows read back as others");
  return 0;
}
