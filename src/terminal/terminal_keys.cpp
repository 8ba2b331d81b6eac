#include "terminal/terminal_keys.h"

#include <curses.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <utility>

#include "base/ascii.h"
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

// The cursor keys by the last character of their sequences: Esc "[" and the
// letter in the normal cursor mode, Esc "O" and the letter in the application
// mode, Esc "[1;" with the modifier's number before the letter in both. A
// terminal description lists one form only, and a terminal or multiplexer
// that ignores the mode sends the other.
struct CursorFinal {
  char final;
  std::uint8_t scan;
  std::string_view name;  // ncurses' name with a modifier
};
constexpr std::array<CursorFinal, 6> kCursorFinals = {{
    {'A', scan::kUp, "kUP"},
    {'B', scan::kDown, "kDN"},
    {'C', scan::kRight, "kRIT"},
    {'D', scan::kLeft, "kLFT"},
    {'H', scan::kHome, "kHOM"},
    {'F', scan::kEnd, "kEND"},
}};

// Alt with the keys of a row of the keyboard gives consecutive codes.
struct AltRow {
  std::string_view keys;
  std::uint8_t first;
};
constexpr std::array<AltRow, 4> kAltRows = {{
    {"qwertyuiop", 16},
    {"asdfghjkl", 30},
    {"zxcvbnm", 44},
    {"1234567890-=", 120},
}};

constexpr std::uint32_t kEsc = kEscKey;

// A string capability of the current terminal description; empty without it.
std::string CapabilityText(const char* name) {
  const char* value = tigetstr(name);
  // Null when absent, (char*)-1 when the name is no string capability.
  if (value == nullptr || reinterpret_cast<std::intptr_t>(value) == -1) return {};
  return value;
}
const Key kUnknownKey = Key::Ext(kScanUnknownKey);

// The characters of an escape sequence after its introducer: parameters and
// intermediates, then one final character.
bool IsSequenceBody(std::uint32_t c) { return c >= 0x20 && c <= 0x3F; }
bool IsSequenceFinal(std::uint32_t c) { return c >= 0x40 && c <= 0x7E; }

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
      return Key::Char(kBackspaceKey);
    case KEY_ENTER:
      return Key::Char(kEnterKey);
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

// The cursor key of a whole escape sequence in any of the forms above;
// nothing for another sequence.
std::optional<Key> DecodeCursorSequence(std::string_view sequence) {
  if (sequence.size() < 3 || sequence.front() != '\x1b') return std::nullopt;
  const CursorFinal* key = nullptr;
  for (const CursorFinal& k : kCursorFinals) {
    if (k.final == sequence.back()) key = &k;
  }
  if (key == nullptr) return std::nullopt;
  const std::string_view middle = sequence.substr(1, sequence.size() - 2);
  if (middle == "[" || middle == "O") return Key::Ext(key->scan);
  if (middle.size() == 4 && middle.starts_with("[1;")) {
    return DecodeKeyName(std::string(key->name) + middle.back());
  }
  return std::nullopt;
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

Key AltKey(std::uint32_t character) {
  if (character >= 0x80) return kUnknownKey;
  const char c = AsciiLower(static_cast<char>(character));
  for (const AltRow& row : kAltRows) {
    const std::size_t at = row.keys.find(c);
    if (at != std::string_view::npos) return Key::Ext(static_cast<std::uint8_t>(row.first + at));
  }
  return kUnknownKey;
}

std::optional<Key> DecodeKey(bool isKeyCode, std::uint32_t value) {
  if (isKeyCode) return DecodeKeyCode(value);
  switch (value) {
    case 0:
      return Key::Ext(kScanCtrlSpace);
    case 8:
    case 127:
      return Key::Char(kBackspaceKey);
    case 10:
    case 13:
      return Key::Char(kEnterKey);
    default:
      break;
  }
  // Other control characters are what Ctrl with a letter gives on the PC.
  if (value < 32) return Key::Char(static_cast<std::uint8_t>(value));
  if (auto byte = UnicodeToCp437(static_cast<char32_t>(value))) return Key::Char(*byte);
  return Key::Ext(kScanUnknownKey);
}

bool IsMouseReport(std::string_view sequence) {
  return sequence.size() > 3 && sequence.substr(0, 3) == "\x1b[<" &&
         (sequence.back() == 'M' || sequence.back() == 'm');
}

std::optional<MouseEvent> DecodeMouseReport(std::string_view sequence) {
  if (!IsMouseReport(sequence)) return std::nullopt;
  // The three numbers between the introducer and the final character.
  std::array<int, 3> numbers{};
  const char* at = sequence.data() + 3;
  const char* const end = sequence.data() + sequence.size() - 1;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const auto [stop, error] = std::from_chars(at, end, numbers[i]);
    if (error != std::errc() || stop == at) return std::nullopt;
    const bool last = i + 1 == numbers.size();
    if (last ? stop != end : (stop == end || *stop != ';')) return std::nullopt;
    at = stop + 1;
  }
  const auto [code, column, row] = numbers;
  if (column < 1 || row < 1) return std::nullopt;
  // Bits 2-4 are Shift, Alt and Ctrl, which change nothing here; bit 6 is
  // the wheel. Motion (bit 5) and the other buttons are not taken.
  constexpr int kModifiers = 4 | 8 | 16;
  constexpr int kWheel = 64;
  const int button = code & ~kModifiers;
  MouseEvent event{.released = sequence.back() == 'm', .row = row, .column = column};
  switch (button) {
    case 0:
      event.button = MouseButton::kLeft;
      break;
    case 1:
      event.button = MouseButton::kMiddle;
      break;
    case 2:
      event.button = MouseButton::kRight;
      break;
    case kWheel:
      event.button = MouseButton::kWheelUp;
      break;
    case kWheel + 1:
      event.button = MouseButton::kWheelDown;
      break;
    default:
      return std::nullopt;
  }
  if (button >= kWheel && event.released) return std::nullopt;
  return event;
}

void KeyAssembler::Feed(bool isKeyCode, std::uint32_t value, std::vector<Input>& keys) {
  while (!Step(isKeyCode, value, keys)) {
  }
}

bool KeyAssembler::Step(bool isKeyCode, std::uint32_t value, std::vector<Input>& keys) {
  const bool paused = std::exchange(paused_, false);
  switch (state_) {
    case State::kKey:
      return StepBetweenKeys(isKeyCode, value, keys);
    case State::kEsc:
      return StepAfterEsc(isKeyCode, value, paused, keys);
    case State::kEscEsc:
      return StepAfterTwoEscs(isKeyCode, value, paused, keys);
    case State::kSs3:
      return StepAfterSs3(isKeyCode, value, keys);
    case State::kSequence:
      return StepInSequence(isKeyCode, value, keys);
  }
  return true;
}

bool KeyAssembler::StepBetweenKeys(bool isKeyCode, std::uint32_t value, std::vector<Input>& keys) {
  if (!isKeyCode && value == kEsc) {
    state_ = State::kEsc;
  } else if (isKeyCode && value == static_cast<std::uint32_t>(KEY_MOUSE)) {
    // ncurses took the start of a mouse report for the terminal's mouse
    // key: its parameters follow.
    BeginSequence(CapabilityText("kmous"), State::kSequence, false);
  } else if (const std::optional<Key> key = DecodeKey(isKeyCode, value)) {
    keys.push_back(*key);
  }
  return true;
}

bool KeyAssembler::StepAfterEsc(bool isKeyCode, std::uint32_t value, bool paused,
                                std::vector<Input>& keys) {
  const bool isChar = !isKeyCode;
  if (isChar && value == '[') {
    BeginSequence("\x1b[", State::kSequence, true);
    return true;
  }
  if (isChar && value == 'O') {
    BeginSequence("\x1bO", State::kSs3, true);
    return true;
  }
  state_ = State::kKey;
  if (paused) {
    keys.push_back(Key::Char(kEsc));
    return false;
  }
  if (isChar && value == kEsc) {
    state_ = State::kEscEsc;
  } else {
    keys.push_back(isChar ? AltKey(value) : kUnknownKey);
  }
  return true;
}

bool KeyAssembler::StepAfterTwoEscs(bool isKeyCode, std::uint32_t value, bool paused,
                                    std::vector<Input>& keys) {
  if (!isKeyCode && (value == '[' || value == 'O')) {
    BeginSequence("", State::kSequence, false);
    return true;
  }
  state_ = State::kKey;
  keys.push_back(kUnknownKey);
  // Alt with a key ncurses knew takes that key; anything else is new.
  return isKeyCode && !paused;
}

bool KeyAssembler::StepAfterSs3(bool isKeyCode, std::uint32_t value, std::vector<Input>& keys) {
  if (!isKeyCode && (IsSequenceBody(value) || IsSequenceFinal(value))) {
    state_ = State::kSequence;
    AddToSequence(value);
    if (IsSequenceFinal(value)) EndSequence(keys);
    return true;
  }
  state_ = State::kKey;
  keys.push_back(AltKey('O'));
  return false;
}

bool KeyAssembler::StepInSequence(bool isKeyCode, std::uint32_t value, std::vector<Input>& keys) {
  if (!isKeyCode && IsSequenceBody(value)) {
    AddToSequence(value);
    return true;
  }
  if (!isKeyCode && IsSequenceFinal(value)) {
    AddToSequence(value);
    EndSequence(keys);
    return true;
  }
  // Cut short: what came is one key, and this one is the next.
  state_ = State::kKey;
  keys.push_back(kUnknownKey);
  return false;
}

void KeyAssembler::BeginSequence(std::string_view introducer, State state, bool lookUp) {
  sequence_ = introducer;
  state_ = state;
  lookUp_ = lookUp;
}

void KeyAssembler::AddToSequence(std::uint32_t c) {
  // Longer than any key of a terminal description: it will not be one.
  constexpr std::size_t kLongest = 32;
  if (sequence_.size() < kLongest) sequence_ += static_cast<char>(c);
}

void KeyAssembler::EndSequence(std::vector<Input>& keys) {
  state_ = State::kKey;
  if (IsMouseReport(sequence_)) {
    if (const std::optional<MouseEvent> event = DecodeMouseReport(sequence_)) {
      keys.push_back(*event);
    }
    return;
  }
  if (!lookUp_) {
    keys.push_back(kUnknownKey);
    return;
  }
  // The terminal description first; the cursor keys in the form it lacks.
  const int code = key_defined(sequence_.c_str());
  const std::optional<Key> key = code > 0 ? DecodeKey(true, static_cast<std::uint32_t>(code))
                                          : DecodeCursorSequence(sequence_);
  keys.push_back(key.value_or(kUnknownKey));
}

void KeyAssembler::Finish(std::vector<Input>& keys) {
  switch (state_) {
    case State::kKey:
      break;
    case State::kEsc:
      keys.push_back(Key::Char(kEsc));
      break;
    case State::kSs3:
      keys.push_back(AltKey('O'));
      break;
    case State::kEscEsc:
    case State::kSequence:
      keys.push_back(kUnknownKey);
      break;
  }
  state_ = State::kKey;
  paused_ = false;
}

}  // namespace vantrel
