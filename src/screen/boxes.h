#pragma once
// Text placement, boxes and dividers.

#include <string_view>

#include "screen/machine.h"

namespace vantrel {

// Console print: sets the colours, moves the cursor. Column 0 centres on the
// screen, a negative column centres on column -column.
void PrintAt(Machine& m, int row, int column, int foreground, int background,
             std::string_view text);

// Styles 1-4 (double, double/single-side, single/double-side, single), 5-8 the
// same with a shadow, 0 a plain blank rectangle.
void DrawBox(Machine& m, int top, int left, int bottom, int right, int style, int foreground,
             int background, std::string_view title);

// Styles 1-4 horizontal, 5-8 vertical, with the tees that join a box frame.
void DrawDivider(Machine& m, int row1, int column1, int row2, int column2, int style,
                 int foreground, int background);

}  // namespace vantrel
