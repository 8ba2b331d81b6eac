#include "biosutil/biosutil.h"

#include "base/file_lookup.h"

namespace vantrel {

std::optional<std::string> FindFirst(const std::filesystem::path& dir, std::string_view name,
                                     std::error_code* listError) {
  return FindEntry(dir, name, EntryKinds{.hidden = true, .directories = true}, listError);
}

bool PrinterReady(std::uint8_t status) {
  return (status & kPrinterReadyStatus) == kPrinterReadyStatus;
}

bool PrinterReady(Platform& platform, int printer) {
  return PrinterReady(platform.PrinterStatus(printer));
}

}  // namespace vantrel
