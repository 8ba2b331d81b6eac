#pragma once
// The emulated PC that the program's routines draw on: display memory, the
// console and the windows open, over one platform.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/input_gate.h"
#include "platform/platform.h"
#include "screen/screen_values.h"
#include "screen/text_screen.h"

namespace vantrel {

// The windows open, the last on top, each with the cells it covers. The PC
// kept them in a save area of 8,192 bytes, 6 bytes a record and 2 a cell,
// with room left for an end mark; a window that would not have fitted there
// is refused here too.
class WindowStack {
 public:
  static constexpr int kSize = 8192;

  // What a window covers: the cells of `area` (its shadow included), a
  // character and an attribute each, row by row.
  struct Saved {
    Rect area;
    std::vector<std::uint8_t> cells;
  };

  // The bytes the save area took for a record of `area`.
  static int RecordBytes(Rect area) { return 6 + 2 * area.Width() * area.Height(); }
  // The bytes the records open take.
  int Used() const { return used_; }
  bool Fits(Rect area) const { return used_ + RecordBytes(area) < kSize; }
  std::size_t Depth() const { return saved_.size(); }
  // The last window's record; the stack must not be empty.
  const Saved& Top() const { return saved_.back(); }

  void Push(Saved saved) {
    used_ += RecordBytes(saved.area);
    saved_.push_back(std::move(saved));
  }
  // The last window's record, taken off the stack; the stack must not be
  // empty.
  Saved Pop() {
    Saved last = std::move(saved_.back());
    saved_.pop_back();
    used_ -= RecordBytes(last.area);
    return last;
  }

 private:
  std::vector<Saved> saved_;
  int used_ = 0;
};

class Machine {
  // First: the platform below is the gate.
  InputGate gate_;

 public:
  explicit Machine(Platform& host) : gate_(host), platform(gate_), console(screen) {
    platform.Attach(screen.Memory());
  }
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // The keys that act on every screen go to `handler` first (InputGate).
  void SetGlobalKeys(InputGate::KeyHandler handler) { gate_.SetHandler(std::move(handler)); }

  Platform& platform;
  TextScreen screen;
  Console console;
  WindowStack windows;
};

}  // namespace vantrel
