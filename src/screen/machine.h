#pragma once
// The emulated PC that the program's routines draw on: display memory, the
// console, the adapter kind and the window save area, over one platform.

#include <array>
#include <cstdint>

#include "platform/platform.h"
#include "screen/text_screen.h"

namespace vantrel {

// The display adapter, decided once: 0 until DetectAdapter has run, then 1-7.
struct VideoState {
  std::int16_t adapterKind = 0;
};

// The 8,192-byte save area behind the windows.
struct WindowStack {
  static constexpr int kSize = 8192;
  std::array<std::uint8_t, kSize> area{};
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
