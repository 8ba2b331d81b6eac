#pragma once
// The two questions put to the system: which entry of a folder a file name
// stands for, and whether a printer is ready.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/platform.h"

namespace vantrel {

// The find-first stand-in: the name of the entry of `dir` that `name`
// matches (letter case aside, wildcards * and ?; see FindEntry), of any kind,
// hidden files and folders included, so that one of those is refused rather
// than passed over. Nothing when none matches or the name is empty; when the
// folder cannot be read, `listError` (when given) receives why.
std::optional<std::string> FindFirst(const std::filesystem::path& dir, std::string_view name,
                                     std::error_code* listError = nullptr);

// Whether a printer's status byte says selected and not busy (bits 4 and 7).
bool PrinterReady(std::uint8_t status);
// Whether printer 1 or 2 reports selected and not busy.
bool PrinterReady(Platform& platform, int printer);

}  // namespace vantrel
