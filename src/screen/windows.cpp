/*
 * Opens windows on the text screen by saving the cells they will cover, shadow included, and
 * drawing over them; closing copies those cells back. OpenWindow settles the final rectangle,
 * refuses what does not fit, pushes a record on the machine's window stack and only then draws.
 * The WindowScope it returns remembers the record's place on that stack. Records come off from the
 * top, so windows have to close in the reverse order of opening.
 */
#include "screen/windows.h"

#include <algorithm>
#include <exception>

#include "screen/frame_glyphs.h"

namespace vantrel {
namespace {

// The cells of `area`, a character and an attribute each, row by row.
std::vector<std::uint8_t> SaveCells(const TextScreen& screen, Rect area) {
  const auto& bytes = screen.Memory().bytes;
  const auto rowBytes = static_cast<std::ptrdiff_t>(area.Width()) * 2;
  std::vector<std::uint8_t> cells;
  cells.reserve(static_cast<std::size_t>(rowBytes * area.Height()));
  for (int row = area.top; row <= area.bottom; ++row) {
    const auto from = bytes.begin() + TextScreen::Offset(row, area.left);
    cells.insert(cells.end(), from, from + rowBytes);
  }
  return cells;
}

// The stand-in for the video BIOS clear-window service.
void Blank(Machine& m, int top, int left, int bottom, int right, std::uint8_t attr) {
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) m.screen.Set(r, c, ' ', attr);
}

// Blanks a rectangle that grows from the middle by one row and three columns a side at each step.
// A window of 10 rows and 20 columns at (5, 10) gives hh = 4 and hw = 8, so it starts as rows
// 9-10, columns 18-21. Growth stops short of the edges; OpenWindow blanks the rest. It needs h of
// at least 4: with h = 3, top starts at t, top - 1 never equals t and the loop would not end.
void Explode(Machine& m, int t, int l, int b, int r, int h, int w, std::uint8_t attr) {
  const int hw = w / 2 - 2;
  const int hh = h / 2 - 1;
  int top = t + hh, bottom = b - hh, left = l + hw, right = r - hw;
  for (;;) {
    Blank(m, top, left, bottom, right, attr);
    int edges = 0;
    if (top - 1 == t || bottom + 1 == b) {
      ++edges;
    } else {
      --top;
      ++bottom;
    }
    if (left - 3 <= l || right + 3 >= r) {
      ++edges;
    } else {
      left -= 3;
      right += 3;
    }
    if (edges == 2) return;
    m.platform.Idle(kExplodePause);
  }
}

void DrawFrame(Machine& m, int t, int l, int b, int r, FrameLines lines, bool topTees,
               std::uint8_t attr) {
  const FrameGlyphs g = GlyphsOf(lines);
  m.screen.Set(t, l, topTees ? g.topTee : g.topLeft, attr);
  m.screen.Set(b, l, g.bottomLeft, attr);
  for (int c = l + 1; c < r; ++c) {
    m.screen.Set(t, c, g.across, attr);
    m.screen.Set(b, c, g.across, attr);
  }
  m.screen.Set(t, r, topTees ? g.topTee : g.topRight, attr);
  m.screen.Set(b, r, g.bottomRight, attr);
  for (int row = t + 1; row < b; ++row) {
    m.screen.Set(row, l, g.down, attr);
    m.screen.Set(row, r, g.down, attr);
  }
}

}  // namespace

WindowScope::WindowScope(Machine& m, std::size_t record)
    : machine_(&m), record_(record), exceptions_(std::uncaught_exceptions()) {}

WindowScope::~WindowScope() {
  // A count above the one at opening means that an exception is unwinding this scope. Comparing
  // counts, not testing for zero, lets a scope opened during an earlier unwinding still close
  // normally.
  if (std::uncaught_exceptions() > exceptions_) return;
  Close();
}

WindowScope::WindowScope(WindowScope&& other) noexcept
    : machine_(other.machine_), record_(other.record_), exceptions_(other.exceptions_) {
  other.machine_ = nullptr;
}

WindowScope& WindowScope::operator=(WindowScope&& other) noexcept {
  if (this != &other) {
    Close();
    machine_ = other.machine_;
    record_ = other.record_;
    exceptions_ = other.exceptions_;
    other.machine_ = nullptr;
  }
  return *this;
}

void WindowScope::Close() {
  if (machine_ == nullptr) return;
  // Only the window on top can give its cells back.
  if (machine_->windows.Depth() == record_ + 1) CloseWindow(*machine_);
  machine_ = nullptr;
}

WindowScope OpenWindow(Machine& m, Rect area, const WindowStyle& style) {
  const auto attr = style.attribute;
  // Moves the window right without narrowing it: columns 1-20 become 2-21, which leaves column 1
  // for a left shadow.
  const int column = area.left == 1 ? 2 : area.left;
  const int h = std::max(area.Height(), 3);
  const int w = std::max(area.Width(), 3);
  const int t = area.top, l = column, b = t + h - 1, r = l + w - 1;
  // Leaves row 24 and column 79 free for the shadow, so that SaveCells, which does not clip, stays
  // on the screen.
  if (b > 23 || r > 78) return {};
  // Row 0 or column 0 would put the saved rectangle before the screen.
  if (t < 1 || l < 1) return {};

  // The shadow's column and row are saved too.
  Rect saved{t, l, b, r};
  if (style.shadow != Shadow::kNone) {
    saved.bottom = b + 1;
    if (style.shadow == Shadow::kLeft) {
      saved.left = l - 1;
    } else {
      saved.right = r + 1;
    }
  }
  WindowStack& s = m.windows;
  if (!s.Fits(saved)) return {};
  // Read before the push, the depth is the new record's index; Close finds the window on top when
  // the depth is one more.
  const std::size_t record = s.Depth();
  s.Push({saved, SaveCells(m.screen, saved)});

  if (style.opening == Opening::kExplode && w >= 6 && h >= 4) Explode(m, t, l, b, r, h, w, attr);
  Blank(m, t, l, b, r, attr);
  if (style.frame) DrawFrame(m, t, l, b, r, *style.frame, style.topTees, attr);
  if (style.shadow != Shadow::kNone) {
    const int side = style.shadow == Shadow::kLeft ? l - 1 : r + 1;
    for (int rr = t + 1; rr <= b + 1; ++rr) m.screen.Set(rr, side, ' ', 7);
    // The bottom shadow is as wide as the window but shifted one column: l - 1 to r - 1 on the
    // left, l + 1 to r + 1 on the right.
    const int from = style.shadow == Shadow::kLeft ? l - 1 : l + 1;
    for (int c = from; c <= from + w - 1; ++c) m.screen.Set(b + 1, c, ' ', 7);
  }
  return WindowScope(m, record);
}

void CloseWindow(Machine& m) {
  if (m.windows.Depth() == 0) return;
  const WindowStack::Saved last = m.windows.Pop();
  auto& bytes = m.screen.Memory().bytes;
  const auto rowBytes = static_cast<std::ptrdiff_t>(last.area.Width()) * 2;
  auto in = last.cells.begin();
  for (int row = last.area.top; row <= last.area.bottom; ++row, in += rowBytes)
    std::copy(in, in + rowBytes, bytes.begin() + TextScreen::Offset(row, last.area.left));
}

}  // namespace vantrel
