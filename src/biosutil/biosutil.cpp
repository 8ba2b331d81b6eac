#include "biosutil/biosutil.h"

#include "base/file_lookup.h"

namespace vantrel {

std::optional<std::string> FindFirst(const std::filesystem::path& dir, std::string_view name,
                                     std::error_code* listError) {
  return FindEntry(dir, name, EntryKinds{.hidden = true, .directories = true}, listError);
}

bool PrinterReady(Platform& platform, int printer) {
  return (platform.PrinterStatus(printer) & kPrinterReadyStatus) == kPrinterReadyStatus;
}

}  // namespace vantrel
