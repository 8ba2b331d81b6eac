#include "shell/help_window.h"

namespace vantrel {

// The help window is not built yet: the item returns to the menu at once.
void HelpWindow(Machine&, const std::filesystem::path&, const HelpLineTable&) {}

}  // namespace vantrel
