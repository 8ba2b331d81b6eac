#pragma once
// The scrolling list box with its highlight bar and scroll indicator.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "screen/boxes.h"
#include "screen/machine.h"
#include "screen/screen_values.h"
#include "widgets/scroll_box.h"

namespace vantrel {

// Where the list stands, kept by the caller between calls so that the user
// continues where he left off. current = firstShown + barRow - 1 always.
// pickCount: the box is drawn only while it is 1 or less; each Enter adds 1.
struct ListPosition {
  std::int16_t pickCount = 1;
  std::int16_t current = 1;
  std::int16_t barRow = 1;
  std::int16_t firstShown = 1;
};

struct ScrollListOptions {
  Position origin;  // the frame's top-left corner
  BoxColours colours;
  BoxStyle box;
  int itemWidth = 0;  // the items' text; the box is itemWidth + 6 wide
  std::string_view title;
};

// The list box's state and the keys that move it. Items are items[1..count]
// (items[0] is not used: the callers' tables count from 1); entries beyond
// items' end show as blank.
class ListBox : private ScrollKeys {
 public:
  enum class Outcome { kNone, kChosen, kCancelled };

  // `visibleRows` as ScrollList leaves it: 1 to itemCount.
  ListBox(Machine& m, const ScrollListOptions& options, std::span<const std::string> items,
          int itemCount, int visibleRows, ListPosition& position);

  // Shows the indicator, and the whole box while pickCount is 1 or less.
  void Show();
  // One key: the bar moves, or the list is chosen from (Enter, which counts a
  // pick) or left (Esc). An empty list has nothing to choose: Enter and Esc
  // both leave it.
  Outcome HandleKey(Key key);

 private:
  std::string ItemLine(int index) const;
  void Redraw();
  void PaintBar(Attribute attribute);
  void ShowIndicator();
  void ScrollItems(ScrollDirection direction);
  void Set(int current, int barRow, int firstShown);
  void Down() override;
  void Up() override;
  void Home() override;
  void End() override;
  void PageUp() override;
  void PageDown() override;

  Machine& m_;
  ScrollBox box_;
  ScrollListOptions options_;
  std::span<const std::string> items_;
  int itemCount_;
  ListPosition& pos_;
};

// Shows items[1..itemCount] in a framed box and lets the user move the bar;
// returns the index chosen with Enter, or 0 after Esc. visibleRows larger
// than itemCount is lowered to itemCount in the caller's variable. The box
// stays on the screen.
std::int16_t ScrollList(Machine& m, const ScrollListOptions& options,
                        std::span<const std::string> items, int itemCount,
                        std::int16_t& visibleRows, ListPosition& position);

}  // namespace vantrel
