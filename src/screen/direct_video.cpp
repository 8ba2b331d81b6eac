#include "screen/direct_video.h"

#include <algorithm>

namespace vantrel {

void FastPrint(Machine& m, int row, int column, Attribute attribute, std::string_view text) {
  if (text.empty()) return;
  auto& bytes = m.screen.Memory().bytes;
  // Off-screen starts write nothing; a text running past the last cell stops
  // there.
  int offset = TextScreen::Offset(row, column);
  if (row < 1 || column < 1 || column > kColumns || offset >= kScreenBytes) return;
  for (char ch : text) {
    if (offset >= kScreenBytes) break;
    bytes[offset] = static_cast<std::uint8_t>(ch);
    bytes[offset + 1] = attribute;
    offset += 2;
  }
}

void FillArea(Machine& m, Rect area, Attribute attribute) {
  // The rectangle is kept on the screen; an empty one writes nothing.
  const int top = std::max(area.top, 1);
  const int left = std::max(area.left, 1);
  const int bottom = std::min(area.bottom, kRows);
  const int right = std::min(area.right, kColumns);
  for (int r = top; r <= bottom; ++r) {
    for (int c = left; c <= right; ++c) {
      m.screen.SetChar(r, c, ' ');
      if (attribute != kKeepAttribute) m.screen.Set(r, c, ' ', attribute);
    }
  }
}

}  // namespace vantrel
