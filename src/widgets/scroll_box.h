#pragma once
// What the list box and the text window share: a framed box of rows of text,
// a divider down its right side, and the scroll indicator between the
// divider and the frame.
//
//   ╔══[Title]════════╦═╗   origin: the top-left corner; the text rows start
//   ║ text rows       ║↓║   one column in, the divider stands right after
//   ║                 ║ ║   them, the indicator one column further.
//   ╚═════════════════╩═╝

#include <cstdint>
#include <string_view>

#include "platform/platform.h"
#include "screen/boxes.h"
#include "screen/machine.h"
#include "screen/screen_values.h"
#include "widgets/scroll_region.h"

namespace vantrel {

// The scroll indicator's character for an index (1..lastIndex) of a list or
// text of `count` entries: inverse bullet for a single entry, down arrow at
// the start, up arrow at lastIndex, up-down arrow between.
std::uint8_t IndicatorGlyph(int index, int lastIndex, int count);

// The indicator's row (1..rows) for `position` of `range` positions spread
// over the rows. The ratio is held in single precision, as the arithmetic of
// the day did: with 4 items in 3 rows item 2 lands on row 1.
int IndicatorRow(int position, int range, int rows);

// What the arrows, PgUp, PgDn, Home and End do to a list or a text.
class ScrollKeys {
 public:
  virtual ~ScrollKeys() = default;

 protected:
  // Acts on one of those keys; false for any other.
  bool Move(Key key);

  virtual void Down() = 0;
  virtual void Up() = 0;
  virtual void Home() = 0;
  virtual void End() = 0;
  virtual void PageUp() = 0;
  virtual void PageDown() = 0;
};

class ScrollBox {
 public:
  ScrollBox(Machine& m, Position origin, int textWidth, int rows, BoxColours colours,
            BoxStyle style);

  int Rows() const { return rows_; }
  // The first column of the text rows, and the right frame column.
  int TextColumn() const { return origin_.column + 1; }
  int Right() const { return right_; }
  // Screen row of text row `row` (1..Rows()).
  int ScreenRow(int row) const { return origin_.row + row; }

  // The box, its title and the divider.
  void DrawFrame(std::string_view title);
  // Text row `row` in the text colours through the console.
  void PrintRow(int row, std::string_view text);
  // The text rows move by one line; `edge` is written on the freed row.
  void Scroll(ScrollDirection direction, std::string_view edge);
  // The indicator on `row` in `colour`; the one shown before is blanked.
  void ShowIndicator(int row, std::uint8_t glyph, int colour);
  // The indicator where it stands, in another colour.
  void RepaintIndicator(std::uint8_t glyph, int colour);

 private:
  Machine& m_;
  Position origin_;
  int right_;
  int rows_;
  BoxColours colours_;
  BoxStyle style_;
  int indicatorRow_ = 0;  // 0: none shown yet
};

}  // namespace vantrel
