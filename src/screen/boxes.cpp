#include "screen/boxes.h"

#include <string>

#include "screen/direct_video.h"

namespace vantrel {
namespace {

struct BoxChars {
  char topLeft, topRight, bottomLeft, bottomRight, side, line;
};

constexpr BoxChars kBoxes[5] = {
    {},
    {'\xC9', '\xBB', '\xC8', '\xBC', '\xBA', '\xCD'},  // double
    {'\xD5', '\xB8', '\xD4', '\xBE', '\xB3', '\xCD'},  // double lines, single sides
    {'\xD6', '\xB7', '\xD3', '\xBD', '\xBA', '\xC4'},  // single lines, double sides
    {'\xDA', '\xBF', '\xC0', '\xD9', '\xB3', '\xC4'},  // single
};

struct DividerChars {
  char line, first, second;
};

constexpr DividerChars kDividers[9] = {
    {},
    {'\xCD', '\xCC', '\xB9'}, {'\xCD', '\xC6', '\xB5'}, {'\xC4', '\xC7', '\xB6'},
    {'\xC4', '\xC3', '\xB4'}, {'\xBA', '\xCB', '\xCA'}, {'\xBA', '\xD2', '\xD0'},
    {'\xB3', '\xD1', '\xCF'}, {'\xB3', '\xC2', '\xC1'},
};

int BoxAttribute(int foreground, int background) { return (background & 7) * 16 + foreground; }

}  // namespace

void PrintAt(Machine& m, int row, int column, int foreground, int background,
             std::string_view text) {
  m.console.SetColours(foreground, background);
  const int half = static_cast<int>(text.size()) / 2;
  int start = column;
  if (column == 0) start = 40 - half;
  if (column < 0) start = -column - half;
  m.console.Locate(row, start);
  m.console.Print(text);
}

void DrawBox(Machine& m, int top, int left, int bottom, int right, int style, int foreground,
             int background, std::string_view title) {
  const int attr = BoxAttribute(foreground, background);
  const int width = right - left + 1;
  if (width < 1 || bottom < top) return;
  if (style < 1 || style > 8) {
    const std::string blanks(width, ' ');
    for (int r = top; r <= bottom; ++r) FastPrint(m, blanks, r, left, attr);
    return;
  }
  if (style > 4) {
    style -= 4;
    for (int r = top + 1; r <= bottom; ++r) FastPrint(m, " ", r, left - 1, 0);
    FastPrint(m, std::string(right - left, ' '), bottom + 1, left - 1, 0);
  }
  const BoxChars& b = kBoxes[style];
  const int inner = std::max(width - 2, 0);
  const std::string lines(inner, b.line);
  const std::string topLine = b.topLeft + lines + b.topRight;
  const std::string bottomLine = b.bottomLeft + lines + b.bottomRight;
  const std::string middle = b.side + std::string(inner, ' ') + b.side;
  FastPrint(m, topLine, top, left, attr);
  for (int r = top + 1; r < bottom; ++r) FastPrint(m, middle, r, left, attr);
  FastPrint(m, bottomLine, bottom, left, attr);
  if (!title.empty()) FastPrint(m, title, top, left + 3, attr);
}

void DrawDivider(Machine& m, int row1, int column1, int row2, int column2, int style,
                 int foreground, int background) {
  if (style < 1 || style > 8) return;
  const int attr = BoxAttribute(foreground, background);
  const DividerChars& d = kDividers[style];
  if (style <= 4) {
    if (column2 > column1) FastPrint(m, std::string(column2 - column1, d.line), row1, column1, attr);
  } else {
    for (int r = row1 + 1; r < row2; ++r) FastPrint(m, std::string(1, d.line), r, column1, attr);
  }
  FastPrint(m, std::string(1, d.first), row1, column1, attr);
  FastPrint(m, std::string(1, d.second), row2, column2, attr);
}

}  // namespace vantrel
