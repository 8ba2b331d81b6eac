#pragma once
// Menu item 2: list the players with a rookie card in a set of a year.

#include "cards/card_context.h"

namespace vantrel {

void SearchByYear(CardContext& context);

}  // namespace vantrel
