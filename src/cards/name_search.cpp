#include "cards/name_search.h"

namespace vantrel {

// The search itself is not built yet: the item returns to the menu at once.
void SearchByName(CardContext&) {}

}  // namespace vantrel
