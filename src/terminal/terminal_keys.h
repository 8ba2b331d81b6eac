#pragma once
// Terminal input as the PC keyboard firmware would have given it.

#include <cstdint>
#include <optional>

#include "platform/platform.h"

namespace vantrel {

// One result of curses' get_wch: `isKeyCode` when it returned KEY_CODE_YES
// (`value` is a KEY_* code), otherwise `value` is a character. Nothing for
// what is not a key (resize, mouse, unknown function keys).
std::optional<Key> DecodeKey(bool isKeyCode, std::uint32_t value);

}  // namespace vantrel
