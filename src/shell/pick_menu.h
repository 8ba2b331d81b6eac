#pragma once
// A bar menu of items one below the other, chosen by digit, Enter or the
// Up and Down arrows.

#include <cstdint>
#include <span>
#include <string>

#include "screen/machine.h"

namespace vantrel {

// Items 1..count of `items` (slot 0 unused) stand on rows top..top+count-1
// from column `left`; the first three characters of each are highlighted.
// Returns the number of the chosen item; the menu stays on the screen.
std::int16_t PickMenu(Machine& m, int top, int left, int normalAttr, int barAttr, int hotAttr,
                      int barHotAttr, std::span<const std::string> items, int count);

}  // namespace vantrel
