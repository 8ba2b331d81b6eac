#include "screen/windows.h"

#include <algorithm>

namespace vantrel {
namespace {

struct FrameChars {
  std::uint8_t topLeft, topRight, bottomLeft, bottomRight, side, line;
};

// Window frame styles 1-8; 5-8 are 3, 2, 1 and 4 with tees at the top corners.
constexpr FrameChars kFrames[9] = {
    {0, 0, 0, 0, 0, 0},
    {218, 191, 192, 217, 179, 196},
    {201, 187, 200, 188, 186, 205},
    {213, 184, 212, 190, 179, 205},
    {214, 183, 211, 189, 186, 196},
    {209, 209, 212, 190, 179, 205},
    {203, 203, 200, 188, 186, 205},
    {194, 194, 192, 217, 179, 196},
    {210, 210, 211, 189, 186, 196},
};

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

void DrawFrame(Machine& m, int t, int l, int b, int r, int style, std::uint8_t attr) {
  const FrameChars& f = kFrames[style];
  m.screen.Set(t, l, f.topLeft, attr);
  m.screen.Set(b, l, f.bottomLeft, attr);
  for (int c = l + 1; c < r; ++c) {
    m.screen.Set(t, c, f.line, attr);
    m.screen.Set(b, c, f.line, attr);
  }
  m.screen.Set(t, r, f.topRight, attr);
  m.screen.Set(b, r, f.bottomRight, attr);
  for (int row = t + 1; row < b; ++row) {
    m.screen.Set(row, l, f.side, attr);
    m.screen.Set(row, r, f.side, attr);
  }
}

}  // namespace

void OpenWindow(Machine& m, int row, int column, int height, int width, int attribute, int style,
                int shadow, int explode) {
  row &= 0xFF;
  column &= 0xFF;
  height &= 0xFF;
  width &= 0xFF;
  const auto attr = static_cast<std::uint8_t>(attribute);
  style &= 0xFF;
  shadow &= 0xFF;
  explode &= 0xFF;

  if (column == 1) column = 2;
  const int h = std::max(height, 3);
  const int w = std::max(width, 3);
  if (style > 8) style = 1;
  if (shadow != 1 && shadow != 2) shadow = 0;
  const int t = row, l = column, b = t + h - 1, r = l + w - 1;
  if (b > 23 || r > 78) return;
  // Row 0 or column 0 would put the saved rectangle before the screen.
  if (t < 1 || l < 1) return;

  int saveTop = t, saveLeft = l, saveWidth = w, saveHeight = h;
  if (shadow != 0) {
    saveWidth = w + 1;
    saveHeight = h + 1;
    if (shadow == 1) saveLeft = l - 1;
  }
  const int size = 6 + 2 * saveWidth * saveHeight;

  WindowStack& s = m.windows;
  int free = 0;
  while (Word(s, free) != 0) free = Word(s, free);
  if (free + size >= WindowStack::kSize) return;

  PutWord(s, free, free + size);
  if (m.platform.ColourDisplay()) {
    s.segment = 0xB800;
    s.port = 0x3DA;
  }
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

  if (explode == 1 && w >= 6 && h >= 4) Explode(m, t, l, b, r, h, w, attr);
  Blank(m, t, l, b, r, attr);
  if (style != 0) DrawFrame(m, t, l, b, r, style, attr);
  if (shadow != 0) {
    const int side = shadow == 1 ? l - 1 : r + 1;
    for (int rr = t + 1; rr <= b + 1; ++rr) m.screen.Set(rr, side, ' ', 7);
    const int from = shadow == 1 ? l - 1 : l + 1;
    for (int c = from; c <= from + w - 1; ++c) m.screen.Set(b + 1, c, ' ', 7);
  }
}

void CloseWindow(Machine& m) {
  WindowStack& s = m.windows;
  if (Word(s, 0) == 0) return;
  int last = 0;
  while (Word(s, Word(s, last)) != 0) last = Word(s, last);
  const int end = Word(s, last);
  const int offset = Word(s, last + 2);
  const int saveWidth = s.area[last + 4];
  const int saveHeight = s.area[last + 5];
  auto& bytes = m.screen.Memory().bytes;
  int in = last + 6;
  for (int rr = 0; rr < saveHeight; ++rr) {
    std::copy_n(s.area.begin() + in, saveWidth * 2, bytes.begin() + offset + rr * kColumns * 2);
    in += saveWidth * 2;
  }
  std::fill(s.area.begin() + last, s.area.begin() + end, 0);
}

}  // namespace vantrel
