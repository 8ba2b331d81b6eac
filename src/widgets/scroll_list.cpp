#include "widgets/scroll_list.h"

#include <algorithm>

#include "screen/direct_video.h"

namespace vantrel {
namespace {

constexpr Attribute kBarAttribute = MakeAttribute(kBlack, kLightGrey);

}  // namespace

ListBox::ListBox(Machine& m, const ScrollListOptions& options, std::span<const std::string> items,
                 int itemCount, int visibleRows, ListPosition& position)
    : m_(m),
      box_(m, options.origin, options.itemWidth + 2, visibleRows, options.colours, options.box),
      options_(options),
      items_(items),
      itemCount_(std::max(itemCount, 0)),
      pos_(position) {}

void ListBox::Show() {
  if (itemCount_ > 0) ShowIndicator();
  if (pos_.pickCount > 1) return;
  box_.DrawFrame(options_.title);
  if (itemCount_ > 0) Redraw();
}

ListBox::Outcome ListBox::HandleKey(Key key) {
  if (!key.Extended()) {
    if (key.ch == 13 && itemCount_ > 0) {
      ++pos_.pickCount;
      return Outcome::kChosen;
    }
    if (key.ch == 13 || key.ch == 27) return Outcome::kCancelled;
    return Outcome::kNone;
  }
  if (itemCount_ > 0) Move(key);
  return Outcome::kNone;
}

// A blank, the item padded to the item width, a blank.
std::string ListBox::ItemLine(int index) const {
  std::string line = " ";
  if (index >= 1 && index < static_cast<int>(items_.size())) line += items_[index];
  if (static_cast<int>(line.size()) < options_.itemWidth + 1)
    line.resize(options_.itemWidth + 1, ' ');
  line += ' ';
  return line;
}

void ListBox::Redraw() {
  for (int i = 1; i <= box_.Rows(); ++i) box_.PrintRow(i, ItemLine(pos_.firstShown + i - 1));
  PaintBar(kBarAttribute);
  ShowIndicator();
}

void ListBox::PaintBar(Attribute attribute) {
  FastPrint(m_, box_.ScreenRow(pos_.barRow), box_.TextColumn(), attribute, ItemLine(pos_.current));
}

void ListBox::ShowIndicator() {
  box_.ShowIndicator(IndicatorRow(pos_.current, itemCount_, box_.Rows()),
                     IndicatorGlyph(pos_.current, itemCount_, itemCount_), options_.colours.frame);
}

// The items move by one line and only the new row is written; the bar covers
// it at once.
void ListBox::ScrollItems(ScrollDirection direction) {
  box_.Scroll(direction, ItemLine(pos_.current));
}

void ListBox::Set(int current, int barRow, int firstShown) {
  pos_.current = static_cast<std::int16_t>(current);
  pos_.barRow = static_cast<std::int16_t>(barRow);
  pos_.firstShown = static_cast<std::int16_t>(firstShown);
}

void ListBox::Down() {
  if (pos_.current >= itemCount_) return;
  PaintBar(MakeAttribute(options_.colours.text, options_.colours.background));
  Set(pos_.current + 1, pos_.barRow + 1, pos_.firstShown);
  if (pos_.barRow > box_.Rows()) {
    Set(pos_.current, box_.Rows(), pos_.firstShown + 1);
    ScrollItems(ScrollDirection::kUp);
  }
  PaintBar(kBarAttribute);
  ShowIndicator();
}

void ListBox::Up() {
  if (pos_.current <= 1) return;
  PaintBar(MakeAttribute(options_.colours.text, options_.colours.background));
  Set(pos_.current - 1, pos_.barRow - 1, pos_.firstShown);
  if (pos_.barRow < 1) {
    Set(pos_.current, 1, pos_.firstShown - 1);
    ScrollItems(ScrollDirection::kDown);
  }
  PaintBar(kBarAttribute);
  ShowIndicator();
}

void ListBox::Home() {
  if (pos_.current <= 1) return;
  Set(1, 1, 1);
  Redraw();
}

void ListBox::End() {
  if (pos_.current >= itemCount_) return;
  const int rows = box_.Rows();
  if (itemCount_ > rows) {
    Set(itemCount_, rows, itemCount_ - rows + 1);
  } else {
    Set(itemCount_, itemCount_, 1);
  }
  Redraw();
}

// The bar keeps its row while the window moves by a page.
void ListBox::PageUp() {
  if (pos_.current <= 1) return;
  const int rows = box_.Rows();
  if (pos_.current <= rows) {
    Set(1, 1, 1);
  } else {
    const int first = std::max(pos_.firstShown - rows, 1);
    Set(first + pos_.barRow - 1, pos_.barRow, first);
  }
  Redraw();
}

void ListBox::PageDown() {
  if (pos_.current >= itemCount_) return;
  const int last = itemCount_ - box_.Rows() + 1;
  if (pos_.current >= last) {
    Set(itemCount_, box_.Rows(), last);
  } else {
    const int first = std::min(pos_.firstShown + box_.Rows(), last);
    Set(first + pos_.barRow - 1, pos_.barRow, first);
  }
  Redraw();
}

std::int16_t ScrollList(Machine& m, const ScrollListOptions& options,
                        std::span<const std::string> items, int itemCount,
                        std::int16_t& visibleRows, ListPosition& position) {
  if (visibleRows > itemCount) visibleRows = static_cast<std::int16_t>(itemCount);
  if (visibleRows < 1) visibleRows = 1;
  ListBox box(m, options, items, itemCount, visibleRows, position);
  box.Show();
  for (;;) {
    switch (box.HandleKey(m.platform.WaitKey())) {
      case ListBox::Outcome::kChosen:
        return position.current;
      case ListBox::Outcome::kCancelled:
        return 0;
      case ListBox::Outcome::kNone:
        break;
    }
  }
}

}  // namespace vantrel
