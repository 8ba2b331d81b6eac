#pragma once
// Text placement, boxes and dividers.

#include <optional>
#include <string_view>

#include "screen/machine.h"
#include "screen/screen_values.h"

namespace vantrel {

// Console print: sets the colours, moves the cursor. Column 0 centres on the
// screen, a negative column centres on column -column.
void PrintAt(Machine& m, int row, int column, Colours colours, std::string_view text);

struct BoxStyle {
  // No lines: a plain blank rectangle.
  std::optional<FrameLines> frame = FrameLines::kDouble;
  // A black shadow one column to the left and one row below.
  bool shadow = false;
};

// The box with its frame and `title` on the top line from its fourth column,
// written straight into display memory.
void DrawBox(Machine& m, Rect box, BoxStyle style, Colours colours, std::string_view title = "");

// A divider from `from` to `to` (along a row or down a column) inside a box
// drawn with `boxLines`: the lines of the box's own weight and the tees that
// join them to its frame at both ends.
void DrawDivider(Machine& m, Position from, Position to, Direction direction, FrameLines boxLines,
                 Colours colours);

}  // namespace vantrel
