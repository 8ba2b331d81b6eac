#pragma once
// A bar menu of items one below the other, chosen by digit, Enter or the
// Up and Down arrows.

#include <cstdint>
#include <span>
#include <string>

#include "screen/machine.h"
#include "screen/screen_values.h"

namespace vantrel {

struct MenuOptions {
  Position origin;  // the first item's first character
  Attribute normal;
  Attribute bar;  // the item under the bar
  // The first three characters of an item, off the bar and under it.
  Attribute hot;
  Attribute barHot;
};

// Items 1..count of `items` (slot 0 unused) stand one below the other from
// the origin. Returns the number of the chosen item; the menu stays on the
// screen.
std::int16_t PickMenu(Machine& m, const MenuOptions& options, std::span<const std::string> items,
                      int count);

}  // namespace vantrel
