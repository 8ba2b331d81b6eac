#pragma once
// The emulated PC that the program's routines draw on: display memory, the
// console, the video state and the window save area, over one platform.

#include <array>
#include <cstdint>

#include "platform/platform.h"
#include "screen/text_screen.h"

namespace vantrel {

struct VideoState {
  std::int16_t adapterKind = 0;
  std::int16_t videoSegment = 0;
  std::int16_t snowPort = 0;
  std::int16_t rowBytes = 0;
};

// The 8,192-byte save area behind the windows, and the display segment and
// status port the window writes use.
struct WindowStack {
  static constexpr int kSize = 8192;
  std::array<std::uint8_t, kSize> area{};
  std::uint16_t segment = 0xB000;
  std::uint16_t port = 0x3BA;
};

// Thrown to end the program with an exit status; the program's entry catches it.
struct ProgramExit {
  int status = 0;
};

class Machine {
 public:
  explicit Machine(Platform& host) : platform(host), console(screen) {
    platform.Attach(screen.Memory());
  }
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Platform& platform;
  TextScreen screen;
  Console console;
  VideoState video;
  WindowStack windows;
};

}  // namespace vantrel
