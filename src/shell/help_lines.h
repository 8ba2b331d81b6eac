#pragma once
// The program's status texts, shown in pairs on rows 23 and 24.

#include <string>

#include "widgets/frame.h"

namespace vantrel {

// Up arrow, blank, down arrow.
std::string UpDownArrows();

// The 24 status texts, built once at start-up.
HelpLineTable MakeHelpLines();

}  // namespace vantrel
