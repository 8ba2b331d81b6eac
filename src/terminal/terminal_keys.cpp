#include "terminal/terminal_keys.h"

#include <curses.h>

#include <array>

#include "base/cp437.h"

namespace vantrel {
namespace {

// Scan codes the PC gives for keys the program does not use but a user may press.
constexpr std::uint8_t kScanShiftTab = 15;
constexpr std::uint8_t kScanCtrlSpace = 3;
constexpr std::uint8_t kScanF11 = 133;
constexpr std::uint8_t kScanF12 = 134;

// The cursor keys as ncurses names them with a modifier, and the codes the
// PC gives for them with Ctrl and with Alt.
struct ModifiedKey {
  std::string_view name;
  std::uint8_t ctrl;
  std::uint8_t alt;
};
constexpr std::array<ModifiedKey, 10> kModifiedKeys = {{
    {"kUP", 141, 152},
    {"kDN", 145, 160},
    {"kLFT", 115, 155},
    {"kRIT", 116, 157},
    {"kHOM", 119, 151},
    {"kEND", 117, 159},
    {"kPRV", 132, 153},
    {"kNXT", 118, 161},
    {"kIC", 146, 162},
    {"kDC", 147, 163},
}};
// The modifier numbers in those names (1 + Shift 1, Alt 2, Ctrl 4).
constexpr char kModifierAlt = '3';
constexpr char kModifierCtrl = '5';

std::optional<Key> DecodeKeyCode(std::uint32_t code) {
  switch (code) {
    case KEY_RESIZE:
      return std::nullopt;
    case KEY_UP:
      return Key::Ext(scan::kUp);
    case KEY_DOWN:
      return Key::Ext(scan::kDown);
    case KEY_LEFT:
      return Key::Ext(scan::kLeft);
    case KEY_RIGHT:
      return Key::Ext(scan::kRight);
    case KEY_HOME:
    case KEY_A1:
    case KEY_FIND:
      return Key::Ext(scan::kHome);
    case KEY_END:
    case KEY_C1:
    case KEY_SELECT:
      return Key::Ext(scan::kEnd);
    case KEY_PPAGE:
    case KEY_A3:
      return Key::Ext(scan::kPgUp);
    case KEY_NPAGE:
    case KEY_C3:
      return Key::Ext(scan::kPgDn);
    case KEY_IC:
      return Key::Ext(scan::kIns);
    case KEY_DC:
      return Key::Ext(scan::kDel);
    case KEY_BACKSPACE:
      return Key::Char(8);
    case KEY_ENTER:
      return Key::Char(13);
    case KEY_BTAB:
      return Key::Ext(kScanShiftTab);
    case KEY_F(11):
      return Key::Ext(kScanF11);
    case KEY_F(12):
      return Key::Ext(kScanF12);
    default:
      break;
  }
  if (code >= static_cast<std::uint32_t>(KEY_F(1)) &&
      code <= static_cast<std::uint32_t>(KEY_F(10))) {
    return Key::Ext(static_cast<std::uint8_t>(scan::kF1 + (code - KEY_F(1))));
  }
  if (code > static_cast<std::uint32_t>(KEY_MAX)) {
    const char* name = keyname(static_cast<int>(code));
    if (name != nullptr) return DecodeKeyName(name);
  }
  return Key::Ext(kScanUnknownKey);
}

}  // namespace

Key DecodeKeyName(std::string_view name) {
  for (const ModifiedKey& key : kModifiedKeys) {
    if (name.size() != key.name.size() + 1 || !name.starts_with(key.name)) continue;
    if (name.back() == kModifierCtrl) return Key::Ext(key.ctrl);
    if (name.back() == kModifierAlt) return Key::Ext(key.alt);
  }
  return Key::Ext(kScanUnknownKey);
}

std::optional<Key> DecodeKey(bool isKeyCode, std::uint32_t value) {
  if (isKeyCode) return DecodeKeyCode(value);
  switch (value) {
    case 0:
      return Key::Ext(kScanCtrlSpace);
    case 8:
    case 127:
      return Key::Char(8);
    case 10:
    case 13:
      return Key::Char(13);
    default:
      break;
  }
  // Other control characters are what Ctrl with a letter gives on the PC.
  if (value < 32) return Key::Char(static_cast<std::uint8_t>(value));
  if (auto byte = UnicodeToCp437(static_cast<char32_t>(value))) return Key::Char(*byte);
  return Key::Ext(kScanUnknownKey);
}

}  // namespace vantrel
