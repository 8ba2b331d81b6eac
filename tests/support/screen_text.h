#pragma once
// Whole-screen test helpers: the screen as UTF-8 text and its attributes, and
// a rig of a headless host with a machine on it.

#include <cstdint>
#include <optional>
#include <string>

#include "screen/machine.h"
#include "testing/headless_platform.h"

namespace vantrel::test {

// Rows first..last as UTF-8, each with trailing blanks removed, every row
// preceded by a newline (so a raw string literal starting on the next line
// matches).
std::string Rows(const TextScreen& screen, int first, int last);
// Columns left..right of one row as UTF-8, blanks kept.
std::string Text(const TextScreen& screen, int row, int left, int right);
// The one attribute of every cell of the rectangle, or nothing if they differ.
std::optional<std::uint8_t> UniformAttr(const TextScreen& screen, int top, int left, int bottom,
                                        int right);
// Attributes of the rectangle, one row per line, cells as two hex digits
// separated by blanks; every row preceded by a newline.
std::string AttrRows(const TextScreen& screen, int top, int left, int bottom, int right);
// Every cell set to `ch` in `attr`.
void FillScreen(TextScreen& screen, std::uint8_t ch, std::uint8_t attr);
// A screen whose every cell differs from its neighbours (for restore tests).
void PatternScreen(TextScreen& screen);

struct Rig {
  HeadlessPlatform host;
  Machine m{host};
  TextScreen& screen() { return m.screen; }
};

}  // namespace vantrel::test
