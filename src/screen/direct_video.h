#pragma once
// Writes straight into display memory: neither the cursor nor the console
// colours change.

#include <string_view>

#include "screen/machine.h"
#include "screen/screen_values.h"

namespace vantrel {

// Consecutive cells from (row, column) in one attribute; continues on the next
// row past column 80 and stops at the end of the screen.
void FastPrint(Machine& m, int row, int column, Attribute attribute, std::string_view text);

// The FillArea attribute that keeps each cell's own.
inline constexpr Attribute kKeepAttribute = 255;

// Blanks the rectangle (the part of it on the screen) in `attribute`.
void FillArea(Machine& m, Rect area, Attribute attribute);

}  // namespace vantrel
