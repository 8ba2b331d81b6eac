#include "widgets/scroll_list.h"

#include <algorithm>
#include <cmath>

#include "screen/boxes.h"
#include "screen/direct_video.h"
#include "widgets/scroll_region.h"

namespace vantrel {
namespace {

constexpr int kBarAttribute = 112;  // black on light grey

// Row of the indicator (1..visibleRows) for the highlighted item. The ratio is
// held in single precision, as the firmware-era arithmetic did: with 4 items
// in 3 rows item 2 lands on row 1.
int IndicatorRow(int current, int itemCount, int visibleRows) {
  if (itemCount <= 1 || current <= 1) return 1;
  const float ratio = static_cast<float>(itemCount) / static_cast<float>(visibleRows);
  const int row = static_cast<int>(std::floor(current / static_cast<double>(ratio) + 0.5));
  return std::clamp(row, 1, visibleRows);
}

class ListBox {
 public:
  ListBox(Machine& m, int top, int left, int textColour, int frameColour, int backColour,
          int itemCount, int visibleRows, int itemWidth, std::span<const std::string> items,
          ListPosition& pos)
      : m_(m),
        top_(top),
        left_(left),
        right_(left + itemWidth + 5),
        textColour_(textColour),
        frameColour_(frameColour),
        backColour_(backColour),
        itemCount_(itemCount),
        rows_(visibleRows),
        itemWidth_(itemWidth),
        items_(items),
        pos_(pos) {}

  int Right() const { return right_; }

  std::string ItemLine(int index) const {
    std::string line = " ";
    if (index >= 1 && index < static_cast<int>(items_.size())) line += items_[index];
    if (static_cast<int>(line.size()) < itemWidth_ + 1) line.resize(itemWidth_ + 1, ' ');
    line += ' ';
    return line;
  }

  void Redraw() {
    for (int i = 1; i <= rows_; ++i) {
      PrintAt(m_, top_ + i, left_ + 1, textColour_, backColour_, ItemLine(pos_.firstShown + i - 1));
    }
    DrawBar();
    DrawIndicator();
  }

  void DrawBar() { PaintBar(kBarAttribute); }
  void ClearBar() { PaintBar((backColour_ & 7) * 16 + textColour_); }

  void DrawIndicator() {
    if (indicatorRow_ > 0) {
      PrintAt(m_, top_ + indicatorRow_, right_ - 1, frameColour_, backColour_, " ");
    }
    indicatorRow_ = IndicatorRow(pos_.current, itemCount_, rows_);
    const char glyph = static_cast<char>(IndicatorGlyph(pos_.current, itemCount_, itemCount_));
    PrintAt(m_, top_ + indicatorRow_, right_ - 1, frameColour_, backColour_,
            std::string_view(&glyph, 1));
  }

  // The items move by one line and only the new row is written; the bar
  // covers it at once.
  void ScrollItems(int direction) {
    ScrollRegion(m_, top_ + 1, left_ + 1, top_ + rows_, right_ - 3, 1, direction,
                 ItemLine(pos_.current));
  }

  // One key; returns true when it ends the call.
  bool HandleKey(const Key& key, std::int16_t& selection) {
    if (!key.Extended()) {
      if (key.ch == 13) {
        ++pos_.pickCount;
        selection = pos_.current;
        return true;
      }
      if (key.ch == 27) {
        selection = 0;
        return true;
      }
      return false;
    }
    switch (key.scan) {
      case scan::kDown: Down(); break;
      case scan::kUp: Up(); break;
      case scan::kHome: Home(); break;
      case scan::kEnd: End(); break;
      case scan::kPgUp: PageUp(); break;
      case scan::kPgDn: PageDown(); break;
      default: break;
    }
    return false;
  }

 private:
  void PaintBar(int attribute) {
    FastPrint(m_, ItemLine(pos_.current), top_ + pos_.barRow, left_ + 1, attribute);
  }

  void Set(int current, int barRow, int firstShown) {
    pos_.current = static_cast<std::int16_t>(current);
    pos_.barRow = static_cast<std::int16_t>(barRow);
    pos_.firstShown = static_cast<std::int16_t>(firstShown);
  }

  void Down() {
    if (pos_.current >= itemCount_) return;
    ClearBar();
    Set(pos_.current + 1, pos_.barRow + 1, pos_.firstShown);
    if (pos_.barRow > rows_) {
      Set(pos_.current, rows_, pos_.firstShown + 1);
      ScrollItems(1);
    }
    DrawBar();
    DrawIndicator();
  }

  void Up() {
    if (pos_.current <= 1) return;
    ClearBar();
    Set(pos_.current - 1, pos_.barRow - 1, pos_.firstShown);
    if (pos_.barRow < 1) {
      Set(pos_.current, 1, pos_.firstShown - 1);
      ScrollItems(-1);
    }
    DrawBar();
    DrawIndicator();
  }

  void Home() {
    if (pos_.current <= 1) return;
    Set(1, 1, 1);
    Redraw();
  }

  void End() {
    if (pos_.current >= itemCount_) return;
    if (itemCount_ > rows_) {
      Set(itemCount_, rows_, itemCount_ - rows_ + 1);
    } else {
      Set(itemCount_, itemCount_, 1);
    }
    Redraw();
  }

  // The bar keeps its row while the window moves by a page.
  void PageUp() {
    if (pos_.current <= 1) return;
    if (pos_.current <= rows_) {
      Set(1, 1, 1);
    } else {
      const int first = std::max(pos_.firstShown - rows_, 1);
      Set(first + pos_.barRow - 1, pos_.barRow, first);
    }
    Redraw();
  }

  void PageDown() {
    if (pos_.current >= itemCount_) return;
    const int last = itemCount_ - rows_ + 1;
    if (pos_.current >= last) {
      Set(itemCount_, rows_, last);
    } else {
      const int first = std::min(pos_.firstShown + rows_, last);
      Set(first + pos_.barRow - 1, pos_.barRow, first);
    }
    Redraw();
  }

  Machine& m_;
  int top_, left_, right_;
  int textColour_, frameColour_, backColour_;
  int itemCount_, rows_, itemWidth_;
  std::span<const std::string> items_;
  ListPosition& pos_;
  int indicatorRow_ = 0;  // 0: none drawn yet in this call
};

}  // namespace

std::uint8_t IndicatorGlyph(int index, int lastIndex, int count) {
  if (index <= 1) return count <= 1 ? 8 : 25;
  if (index >= lastIndex) return 24;
  return 18;
}

int DividerStyle(int boxStyle) {
  switch (boxStyle) {
    case 1: case 5: return 5;
    case 2: case 6: return 7;
    case 3: case 7: return 6;
    case 4: case 8: return 8;
    default: return 0;
  }
}

std::int16_t ScrollList(Machine& m, int top, int left, int textColour, int frameColour,
                        int backColour, int boxStyle, int itemCount, std::int16_t& visibleRows,
                        int itemWidth, std::span<const std::string> items,
                        std::string_view title, ListPosition& position) {
  if (visibleRows > itemCount) visibleRows = static_cast<std::int16_t>(itemCount);
  if (visibleRows < 1) visibleRows = 1;
  ListBox box(m, top, left, textColour, frameColour, backColour, std::max(itemCount, 0),
              visibleRows, itemWidth, items, position);
  const int bottom = top + visibleRows + 1;
  const bool empty = itemCount < 1;
  if (!empty) box.DrawIndicator();
  if (position.pickCount <= 1) {
    DrawBox(m, top, left, bottom, box.Right(), boxStyle, frameColour, backColour, title);
    DrawDivider(m, top, box.Right() - 2, bottom, box.Right() - 2, DividerStyle(boxStyle),
                frameColour, backColour);
    if (!empty) box.Redraw();
  }
  std::int16_t selection = 0;
  for (;;) {
    const Key key = m.platform.WaitKey();
    // An empty list has nothing to choose: Enter and Esc both leave with 0.
    if (empty) {
      if (!key.Extended() && (key.ch == 13 || key.ch == 27)) return 0;
      continue;
    }
    if (box.HandleKey(key, selection)) return selection;
  }
}

}  // namespace vantrel
