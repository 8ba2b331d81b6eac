#include "shell/print_form.h"

namespace vantrel {

// Printing is not built yet: the item returns to the menu at once.
void PrintRegistrationForm(Machine&, const std::filesystem::path&, const HelpLineTable&) {}

}  // namespace vantrel
