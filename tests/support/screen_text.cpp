/*
 * Turns screen cells into strings and values that a test can compare, and fills screens with known
 * contents. Rows and columns count from 1, and ranges include both ends.
 */
#include "support/screen_text.h"

#include <cstdio>

#include "base/cp437.h"
#include "base/utf8.h"

namespace vantrel::test {

// The result may have more bytes than columns: a shade cell such as ░ takes three in UTF-8.
std::string Text(const TextScreen& screen, int row, int left, int right) {
  std::string out;
  for (int c = left; c <= right; ++c) AppendUtf8(out, Cp437ToUnicode(screen.Char(row, c)));
  return out;
}

std::string Rows(const TextScreen& screen, int first, int last) {
  std::string out;
  for (int r = first; r <= last; ++r) {
    // Trimming by bytes cannot cut a character, since no multi-byte UTF-8 sequence contains a
    // blank's byte.
    std::string row = Text(screen, r, 1, kColumns);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    out += '\n';
    out += row;
  }
  return out;
}

std::optional<std::uint8_t> UniformAttr(const TextScreen& screen, int top, int left, int bottom,
                                        int right) {
  // The corner is read before the loops, so it must be a valid cell.
  std::uint8_t first = screen.Attr(top, left);
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c)
      if (screen.Attr(r, c) != first) return std::nullopt;
  return first;
}

std::string AttrRows(const TextScreen& screen, int top, int left, int bottom, int right) {
  std::string out;
  char buf[4];
  for (int r = top; r <= bottom; ++r) {
    out += '\n';
    for (int c = left; c <= right; ++c) {
      std::snprintf(buf, sizeof buf, "%02X", screen.Attr(r, c));
      if (c > left) out += ' ';
      out += buf;
    }
  }
  return out;
}

void FillScreen(TextScreen& screen, std::uint8_t ch, std::uint8_t attr) {
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kColumns; ++c) screen.Set(r, c, ch, attr);
}

// A step right moves the letter by 1 and a step down by 7, both modulo 26. Cell (1,1) gets 'I'
// with attribute 81, (1,2) 'J' with 82, and (2,1) 'P' with 161.
void PatternScreen(TextScreen& screen) {
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kColumns; ++c)
      screen.Set(r, c, static_cast<std::uint8_t>('A' + (r * 7 + c) % 26),
                 static_cast<std::uint8_t>((r * 80 + c) % 251));
}

}  // namespace vantrel::test
