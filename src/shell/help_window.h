#pragma once
// Menu item 3: HELP.TXT in a scrolling window.

#include <filesystem>

#include "screen/machine.h"
#include "widgets/frame.h"

namespace vantrel {

void HelpWindow(Machine& m, const std::filesystem::path& dir, const HelpLineTable& helpLines);

}  // namespace vantrel
