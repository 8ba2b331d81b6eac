#include "screen/windows.h"

#include <algorithm>
#include <exception>

#include "screen/frame_glyphs.h"

namespace vantrel {
namespace {

std::uint16_t Word(const WindowStack& s, int pos) {
  return static_cast<std::uint16_t>(s.area[pos] | (s.area[pos + 1] << 8));
}

void PutWord(WindowStack& s, int pos, int value) {
  s.area[pos] = static_cast<std::uint8_t>(value & 0xFF);
  s.area[pos + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// The stand-in for the video BIOS clear-window service.
void Blank(Machine& m, int top, int left, int bottom, int right, std::uint8_t attr) {
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) m.screen.Set(r, c, ' ', attr);
}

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

// Where the record of the window opened last starts; -1 when none is open.
int LastRecord(const WindowStack& s) {
  if (Word(s, 0) == 0) return -1;
  int last = 0;
  while (Word(s, Word(s, last)) != 0) last = Word(s, last);
  return last;
}

}  // namespace

WindowScope::WindowScope(Machine& m, int record)
    : machine_(&m), record_(record), exceptions_(std::uncaught_exceptions()) {}

WindowScope::~WindowScope() {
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
  if (LastRecord(machine_->windows) == record_) CloseWindow(*machine_);
  machine_ = nullptr;
}

WindowScope OpenWindow(Machine& m, Rect area, const WindowStyle& style) {
  const auto attr = style.attribute;
  const int column = area.left == 1 ? 2 : area.left;
  const int h = std::max(area.Height(), 3);
  const int w = std::max(area.Width(), 3);
  const int t = area.top, l = column, b = t + h - 1, r = l + w - 1;
  if (b > 23 || r > 78) return {};
  // Row 0 or column 0 would put the saved rectangle before the screen.
  if (t < 1 || l < 1) return {};

  int saveTop = t, saveLeft = l, saveWidth = w, saveHeight = h;
  if (style.shadow != Shadow::kNone) {
    saveWidth = w + 1;
    saveHeight = h + 1;
    if (style.shadow == Shadow::kLeft) saveLeft = l - 1;
  }
  const int size = 6 + 2 * saveWidth * saveHeight;

  WindowStack& s = m.windows;
  int free = 0;
  while (Word(s, free) != 0) free = Word(s, free);
  if (free + size >= WindowStack::kSize) return {};

  PutWord(s, free, free + size);
  PutWord(s, free + 2, TextScreen::Offset(saveTop, saveLeft));
  s.area[free + 4] = static_cast<std::uint8_t>(saveWidth);
  s.area[free + 5] = static_cast<std::uint8_t>(saveHeight);
  const auto& bytes = m.screen.Memory().bytes;
  int out = free + 6;
  for (int rr = 0; rr < saveHeight; ++rr) {
    const int from = TextScreen::Offset(saveTop + rr, saveLeft);
    std::copy_n(bytes.begin() + from, saveWidth * 2, s.area.begin() + out);
    out += saveWidth * 2;
  }

  if (style.opening == Opening::kExplode && w >= 6 && h >= 4) Explode(m, t, l, b, r, h, w, attr);
  Blank(m, t, l, b, r, attr);
  if (style.frame) DrawFrame(m, t, l, b, r, *style.frame, style.topTees, attr);
  if (style.shadow != Shadow::kNone) {
    const int side = style.shadow == Shadow::kLeft ? l - 1 : r + 1;
    for (int rr = t + 1; rr <= b + 1; ++rr) m.screen.Set(rr, side, ' ', 7);
    const int from = style.shadow == Shadow::kLeft ? l - 1 : l + 1;
    for (int c = from; c <= from + w - 1; ++c) m.screen.Set(b + 1, c, ' ', 7);
  }
  return WindowScope(m, free);
}

void CloseWindow(Machine& m) {
  WindowStack& s = m.windows;
  const int last = LastRecord(s);
  if (last < 0) return;
  const int end = Word(s, last);
  const int offset = Word(s, last + 2);
  const int saveWidth = s.area[last + 4];
  const int saveHeight = s.area[last + 5];
  auto& bytes = m.screen.Memory().bytes;
  int in = last + 6;
  for (int rr = 0; rr < saveHeight; ++rr) {
    std::copy_n(s.area.begin() + in, saveWidth * 2,
                bytes.begin() + offset + static_cast<std::ptrdiff_t>(rr) * kColumns * 2);
    in += saveWidth * 2;
  }
  std::fill(s.area.begin() + last, s.area.begin() + end, 0);
}

}  // namespace vantrel
