#pragma once
// The read-only scrolling text window, by keyboard or automatically.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "screen/machine.h"

namespace vantrel {

// Shows lines[1..lineCount] (lines[0] is not used) in a framed box at
// (top, left), each padded or cut to lineWidth, until Esc. visibleRows larger
// than lineCount is lowered to lineCount in the caller's variable. scrollMode
// 1 or 2 scrolls by itself one line a second (space pauses and resumes); at
// the end mode 1 waits for a key, mode 2 returns after two seconds. With no
// lines the box has one blank row and Esc closes it. The box stays on the
// screen.
void ScrollText(Machine& m, int top, int left, int textColour, int frameColour, int backColour,
                int boxStyle, int lineCount, std::int16_t& visibleRows, int lineWidth,
                std::span<const std::string> lines, std::string_view title, int scrollMode);

// ScrollText for a text file: every key that cannot act sounds the alert
// tones, and a PgUp or PgDn stopped short at either end does too.
void ScrollFileText(Machine& m, int top, int left, int textColour, int frameColour,
                    int backColour, int boxStyle, int lineCount, std::int16_t& visibleRows,
                    int lineWidth, std::span<const std::string> lines, std::string_view title,
                    int scrollMode);

}  // namespace vantrel
