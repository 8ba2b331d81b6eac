// Joining terminal input into keys: what get_wch returns, burst by burst,
// through the key assembler, with an xterm description current so that
// escape sequences are looked up as the program looks them up.
//
// Input, byte by byte: 0xF0 ends a burst (Pause), 0xF1 ends the input for
// now (Finish), 0xF2 and two bytes are a curses key code (KEY_MIN up to
// beyond KEY_MAX, where the description's own keys are), 0xF3 and three
// bytes a wide character; any other byte is that character.

#include <curses.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <variant>
#include <vector>

#include "fuzz_support.h"
#include "terminal/curses_library.h"
#include "terminal/terminal_keys.h"

using namespace vantrel;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A screen on /dev/null: only its terminal description is used.
  FILE* out = std::fopen("/dev/null", "w");
  FILE* in = std::fopen("/dev/null", "r");
  if (out == nullptr || in == nullptr || newterm("xterm", out, in) == nullptr)
    fuzz::Fail("no xterm terminal description");
  keypad(curses::StandardScreen(), TRUE);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  KeyAssembler assembler;
  std::vector<Input> keys;
  std::size_t fed = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t b = data[i];
    if (b == 0xF0) {
      assembler.Pause();
    } else if (b == 0xF1) {
      assembler.Finish(keys);
      if (assembler.Begun()) fuzz::Fail("a key still begun after Finish");
    } else if (b == 0xF2 && i + 2 < size) {
      const unsigned span = KEY_MAX - KEY_MIN + 256;
      const unsigned n = (data[i + 1] | data[i + 2] << 8) % span;
      assembler.Feed(true, static_cast<std::uint32_t>(KEY_MIN) + n, keys);
      i += 2;
      ++fed;
    } else if (b == 0xF3 && i + 3 < size) {
      const std::uint32_t c = data[i + 1] | data[i + 2] << 8 | (data[i + 3] & 0x1F) << 16;
      assembler.Feed(false, c, keys);
      i += 3;
      ++fed;
    } else {
      assembler.Feed(false, b, keys);
      ++fed;
    }
  }
  assembler.Finish(keys);
  if (assembler.Begun()) fuzz::Fail("a key still begun after Finish");
  // Nothing comes from nowhere: an input gives at most its own key and the
  // one it cut short.
  if (keys.size() > 2 * fed) fuzz::Fail("more keys than input");
  // A mouse event stands on a cell of the terminal.
  for (const Input& input : keys) {
    if (const auto* event = std::get_if<MouseEvent>(&input)) {
      if (event->row < 1 || event->column < 1) fuzz::Fail("a mouse event off the terminal");
    }
  }
  return 0;
}
