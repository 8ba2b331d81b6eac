#pragma once
// Terminal input as the PC keyboard firmware would have given it.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/platform.h"

namespace vantrel {

// The scan code of every key the PC has no code for: a character outside
// code page 437, Shift with a cursor key, a function key beyond F12, a keypad
// key of the terminal's own. The PC keyboard gives no key 0, so no screen
// acts on it, and those that refuse keys with a tone sound it.
inline constexpr std::uint8_t kScanUnknownKey = 0;

// One result of curses' get_wch: `isKeyCode` when it returned KEY_CODE_YES
// (`value` is a KEY_* code), otherwise `value` is a character. Nothing only
// for a resize, which is no key. Key codes above KEY_MAX are the terminal
// description's own keys, known by their names (a screen must be current).
std::optional<Key> DecodeKey(bool isKeyCode, std::uint32_t value);

// A key of the terminal description by its ncurses name: the cursor keys with
// modifiers ("kLFT5" is Ctrl+Left) take the PC's codes where it has them.
Key DecodeKeyName(std::string_view name);

}  // namespace vantrel
