#pragma once
// Menu item 1: find players by the first letters of their last name.

#include "cards/card_context.h"

namespace vantrel {

void SearchByName(CardContext& context);

}  // namespace vantrel
