#include "screen/text_screen.h"

#include <algorithm>

namespace vantrel {

void Console::Locate(int row, int column) {
  auto& mem = screen_.Memory();
  mem.cursorRow = std::clamp(row, 1, kRows);
  mem.cursorColumn = std::clamp(column, 1, kColumns);
}

void Console::Print(std::string_view text) {
  auto& mem = screen_.Memory();
  // The position just past the text, counted in cells from the screen start;
  // one past the last cell means the text filled the screen.
  int pos = (mem.cursorRow - 1) * kColumns + (mem.cursorColumn - 1);
  const Attribute attr = CurrentAttribute();
  for (char ch : text) {
    if (pos >= kRows * kColumns) break;
    const auto at = static_cast<std::size_t>(pos) * 2;
    mem.bytes[at] = static_cast<std::uint8_t>(ch);
    mem.bytes[at + 1] = attr;
    ++pos;
  }
  pos = std::min(pos, kRows * kColumns - 1);
  mem.cursorRow = pos / kColumns + 1;
  mem.cursorColumn = pos % kColumns + 1;
}

void Console::Clear() {
  auto& mem = screen_.Memory();
  const Attribute attr = CurrentAttribute();
  for (std::size_t at = 0; at < mem.bytes.size(); at += 2) {
    mem.bytes[at] = ' ';
    mem.bytes[at + 1] = attr;
  }
  mem.cursorRow = 1;
  mem.cursorColumn = 1;
}

}  // namespace vantrel
