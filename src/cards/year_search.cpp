#include "cards/year_search.h"

namespace vantrel {

// The search itself is not built yet: the item returns to the menu at once.
void SearchByYear(CardContext&) {}

}  // namespace vantrel
