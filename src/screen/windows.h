#pragma once
// Exploding framed windows that save the cells under them on the window stack
// and give them back when closed, in reverse order of opening.

#include <cstddef>
#include <optional>

#include "screen/machine.h"
#include "screen/screen_values.h"

namespace vantrel {

// Pause between two steps of the explode animation.
inline constexpr double kExplodePause = 0.015;

enum class Shadow { kNone, kLeft, kRight };
enum class Opening { kAtOnce, kExplode };

// How a window looks; the defaults are those of every window the program
// opens.
struct WindowStyle {
  Attribute attribute = MakeAttribute(kLightGrey, kBlack);  // inside and frame
  std::optional<FrameLines> frame = FrameLines::kDouble;    // none: no frame
  bool topTees = false;                                     // tees at both top corners, downward
  Shadow shadow = Shadow::kLeft;
  Opening opening = Opening::kExplode;
};

// An open window, closed when this goes (or by Close). A window that was
// refused is a scope that reports it and closes nothing, so the window
// beneath stays. A scope left by an exception leaves the window as it
// stands: every exception ends the run, and the screen shows where it was.
class [[nodiscard]] WindowScope {
 public:
  WindowScope() = default;  // a refused window
  ~WindowScope();
  WindowScope(WindowScope&& other) noexcept;
  WindowScope& operator=(WindowScope&& other) noexcept;
  WindowScope(const WindowScope&) = delete;
  WindowScope& operator=(const WindowScope&) = delete;

  bool Opened() const { return machine_ != nullptr; }
  // Gives back the cells under the window, if it is the last one open.
  void Close();
  // Leaves the window standing for good: its cells are never given back. For
  // a run that ends, so that its last box stands over what the user saw.
  void Keep() { machine_ = nullptr; }

 private:
  friend WindowScope OpenWindow(Machine& m, Rect area, const WindowStyle& style);
  WindowScope(Machine& m, std::size_t record);

  Machine* machine_ = nullptr;
  std::size_t record_ = 0;  // its place on the window stack, from 0
  int exceptions_ = 0;      // exceptions in flight when it opened
};

// Opens the window over `area`, its frame included: a left column of 1 is
// taken as 2, fewer than 3 rows or columns as 3. A window reaching below row
// 23 or beyond column 78, or whose cells the window stack has no room for,
// is refused: nothing is saved or drawn.
WindowScope OpenWindow(Machine& m, Rect area, const WindowStyle& style);

// Gives back the cells under the window opened last; nothing when none is
// open.
void CloseWindow(Machine& m);

}  // namespace vantrel
