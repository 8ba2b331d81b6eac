#include "terminal/terminal_keys.h"

#include <curses.h>

#include "base/cp437.h"

namespace vantrel {
namespace {

// Scan codes the PC gives for keys the program does not use but a user may press.
constexpr std::uint8_t kScanShiftTab = 15;
constexpr std::uint8_t kScanCtrlSpace = 3;
constexpr std::uint8_t kScanF11 = 133;
constexpr std::uint8_t kScanF12 = 134;
// A key that no character class accepts: a character outside code page 437.
constexpr std::uint8_t kScanNoCharacter = 0;

std::optional<Key> DecodeKeyCode(std::uint32_t code) {
  switch (code) {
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
  return std::nullopt;
}

}  // namespace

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
  return Key::Ext(kScanNoCharacter);
}

}  // namespace vantrel
