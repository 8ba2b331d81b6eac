#pragma once
// The 80 x 25 text screen as display memory, and the console that prints at
// the cursor in the current colours.

#include <cstdint>
#include <string_view>

#include "platform/platform.h"

namespace vantrel {

// Bits 0-3 foreground, 4-6 background, 7 blink.
using Attribute = std::uint8_t;

// Foreground 0-31 (16-31: foreground - 16, blinking) on background 0-7.
constexpr Attribute MakeAttribute(int foreground, int background) {
  return static_cast<Attribute>(((background & 7) << 4) | (foreground & 15) |
                                ((foreground & 16) ? 0x80 : 0));
}

class TextScreen {
 public:
  DisplayMemory& Memory() { return memory_; }
  const DisplayMemory& Memory() const { return memory_; }

  // Rows 1-25, columns 1-80.
  static int Offset(int row, int column) { return ((row - 1) * kColumns + (column - 1)) * 2; }
  static bool OnScreen(int row, int column) {
    return row >= 1 && row <= kRows && column >= 1 && column <= kColumns;
  }

  std::uint8_t Char(int row, int column) const { return memory_.bytes[Offset(row, column)]; }
  Attribute Attr(int row, int column) const { return memory_.bytes[Offset(row, column) + 1]; }
  void Set(int row, int column, std::uint8_t ch, Attribute attr) {
    memory_.bytes[Offset(row, column)] = ch;
    memory_.bytes[Offset(row, column) + 1] = attr;
  }
  void SetChar(int row, int column, std::uint8_t ch) { memory_.bytes[Offset(row, column)] = ch; }

 private:
  DisplayMemory memory_;
};

// Cursor-based writer. Printing writes cells in the current colours, moves the
// cursor on, wraps to the next row at column 80 and never scrolls: text past
// the last cell is dropped.
class Console {
 public:
  explicit Console(TextScreen& screen) : screen_(screen) {}

  void SetColours(int foreground, int background) {
    foreground_ = foreground & 31;
    background_ = background & 7;
  }
  int Foreground() const { return foreground_; }
  int Background() const { return background_; }
  Attribute CurrentAttribute() const { return MakeAttribute(foreground_, background_); }

  void Locate(int row, int column);
  void ShowCursor(bool visible) { screen_.Memory().cursorVisible = visible; }
  bool CursorVisible() const { return screen_.Memory().cursorVisible; }
  int CursorRow() const { return screen_.Memory().cursorRow; }
  int CursorColumn() const { return screen_.Memory().cursorColumn; }

  void Print(std::string_view text);
  // Blanks every cell in the current colours; cursor to row 1, column 1.
  void Clear();

 private:
  TextScreen& screen_;
  int foreground_ = 7;
  int background_ = 0;
};

}  // namespace vantrel
