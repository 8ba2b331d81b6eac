#pragma once
// The scrolling list box with its highlight bar and scroll indicator.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "screen/machine.h"

namespace vantrel {

// Where the list stands, kept by the caller between calls so that the user
// continues where he left off. current = firstShown + barRow - 1 always.
// pickCount: the box is drawn only while it is 1 or less; each Enter adds 1.
struct ListPosition {
  std::int16_t pickCount = 1;
  std::int16_t current = 1;
  std::int16_t barRow = 1;
  std::int16_t firstShown = 1;
};

// The scroll indicator's character for an index (1..lastIndex) of a list or
// text of `count` entries: inverse bullet for a single entry, down arrow at
// the start, up arrow at lastIndex, up-down arrow between.
std::uint8_t IndicatorGlyph(int index, int lastIndex, int count);

// The vertical divider style whose line and tees match a box style (1-8);
// 0 (no divider) for any other style.
int DividerStyle(int boxStyle);

// Shows items[1..itemCount] in a framed box at (top, left) and lets the user
// move the bar; returns the index chosen with Enter, or 0 after Esc.
// items[0] is not used (the callers' tables count from 1); entries beyond
// items' end show as blank. visibleRows larger than itemCount is lowered to
// itemCount in the caller's variable. The box stays on the screen.
std::int16_t ScrollList(Machine& m, int top, int left, int textColour, int frameColour,
                        int backColour, int boxStyle, int itemCount, std::int16_t& visibleRows,
                        int itemWidth, std::span<const std::string> items,
                        std::string_view title, ListPosition& position);

}  // namespace vantrel
