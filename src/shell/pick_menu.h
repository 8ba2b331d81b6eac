#pragma once
// A bar menu of items one below the other, chosen by digit, Enter, the Up
// and Down arrows or a shortcut key.

#include <span>
#include <string_view>

#include "platform/platform.h"
#include "screen/machine.h"
#include "screen/screen_values.h"

namespace vantrel {

// A key that chooses an item directly, beside its digit.
struct MenuShortcut {
  Key key;
  int item = 0;  // from 0
};

struct MenuOptions {
  Position origin;  // the first item's first character
  Attribute normal;
  Attribute bar;  // the item under the bar
  // The first three characters of an item, off the bar and under it.
  Attribute hot;
  Attribute barHot;
  std::span<const MenuShortcut> shortcuts{};
};

// The items stand one below the other from the origin, numbered from 1 by
// their digit keys; a shortcut's key chooses its item too, and a click on an
// item moves the bar there and chooses it. A right click is taken as Esc.
// Returns the index of the chosen item (from 0; -1 for a menu without
// items); the menu stays on the screen.
int PickMenu(Machine& m, const MenuOptions& options, std::span<const std::string_view> items);

}  // namespace vantrel
