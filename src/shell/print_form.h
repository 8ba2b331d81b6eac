#pragma once
// Menu item 4: print the registration form INVOICE.TXT.

#include <filesystem>

#include "screen/machine.h"
#include "widgets/frame.h"

namespace vantrel {

void PrintRegistrationForm(Machine& m, const std::filesystem::path& dir,
                           const HelpLineTable& helpLines);

}  // namespace vantrel
