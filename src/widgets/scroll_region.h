#pragma once
// Moves a screen rectangle by one line (or more) as the video firmware's
// scroll service did.

#include <string_view>

#include "screen/machine.h"

namespace vantrel {

// Rows top..bottom, columns left..right (1-based) move by `count` lines: up
// for direction 1, down for -1; any other direction does nothing. A count of
// 0, or one as large as the rectangle, blanks it all. The freed lines become
// blanks in the attribute of the cell above and left of the rectangle, and
// `text` is written in that attribute at the freed edge (bottom row going up,
// top row going down) from the left column.
void ScrollRegion(Machine& m, int top, int left, int bottom, int right, int count, int direction,
                  std::string_view text);

}  // namespace vantrel
