#pragma once
// The rotating prompt, clock delays and tones.

#include <string_view>

#include "screen/machine.h"
#include "screen/screen_values.h"

namespace vantrel {

// Rotates `text` centred on `column` (0 means 40, written back) one step every
// 0.1 s until a key is pressed; the key is consumed.
void MarqueePrompt(Machine& m, int row, int& column, Colours colours, std::string_view text);
// MarqueePrompt that gives back the key that ended it.
Key MarqueeKey(Machine& m, int row, int& column, Colours colours, std::string_view text);

// Waits whole seconds by the time-of-day clock, across midnight too.
void Delay(Machine& m, int seconds);

// 1,000 Hz, 1,500 Hz and 600 Hz, one clock tick each.
void AlertTones(Machine& m);

// The refusal tone: 200 Hz for 2 ticks.
void Beep(Machine& m);

}  // namespace vantrel
