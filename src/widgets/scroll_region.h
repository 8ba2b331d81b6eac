#pragma once
// Moves a screen rectangle by one line (or more) as the video firmware's
// scroll service did.

#include <string_view>

#include "screen/machine.h"
#include "screen/screen_values.h"

namespace vantrel {

enum class ScrollDirection { kUp, kDown };

// The rows of `area` move by `count` lines. A count of 0, or one as large as
// the rectangle, blanks it all. The freed lines become blanks in the
// attribute of the cell above and left of the rectangle, and `text` is
// written in that attribute at the freed edge (the bottom row going up, the
// top row going down) from the left column.
void ScrollRegion(Machine& m, Rect area, int count, ScrollDirection direction,
                  std::string_view text);

}  // namespace vantrel
