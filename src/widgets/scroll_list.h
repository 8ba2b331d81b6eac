#pragma once
// The scrolling list box with its highlight bar and scroll indicator.

#include <cstdint>
#include <optional>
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
// continues where he left off: the item under the bar, its row in the box
// and the item on the first row, all from 0; current = firstShown + barRow
// always. pickCount: the box is drawn only while it is 1 or less; each Enter
// adds 1.
struct ListPosition {
  std::int16_t pickCount = 1;
  std::int16_t current = 0;
  std::int16_t barRow = 0;
  std::int16_t firstShown = 0;
};

struct ScrollListOptions {
  Position origin;  // the frame's top-left corner
  BoxColours colours;
  BoxStyle box;
  int itemWidth = 0;  // the items' text; the box is itemWidth + 6 wide
  std::string_view title;
};

// The list box's state and the keys that move it.
class ListBox : private ScrollKeys {
 public:
  enum class Outcome { kNone, kChosen, kCancelled };

  // `visibleRows` as ScrollList makes it: 1 to the number of items.
  ListBox(Machine& m, const ScrollListOptions& options, std::span<const std::string> items,
          int visibleRows, ListPosition& position);

  // Shows the indicator, and the whole box while pickCount is 1 or less.
  void Show();
  // One key: the bar moves, or the list is chosen from (Enter, which counts a
  // pick) or left (Esc). An empty list has nothing to choose: Enter and Esc
  // both leave it.
  Outcome HandleKey(Key key);
  // One input: a key as HandleKey takes it. The wheel moves the bar as the
  // Up and Down arrows do, a click on an item moves the bar there and
  // chooses it as Enter does, a right click leaves as Esc does; any other
  // mouse event does nothing.
  Outcome HandleInput(const Input& input);
  // The item shown at a cell of the screen, if any.
  std::optional<int> ItemAt(int row, int column) const;

 private:
  Outcome HandleMouse(const MouseEvent& event);
  int ItemCount() const { return static_cast<int>(items_.size()); }
  int LastItem() const { return ItemCount() - 1; }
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
  ListPosition& pos_;
};

// Shows the items in a framed box of `visibleRows` rows (fewer for fewer
// items) and lets the user move the bar; returns the index of the item
// chosen with Enter, or nothing after Esc. The box stays on the screen.
std::optional<int> ScrollList(Machine& m, const ScrollListOptions& options,
                              std::span<const std::string> items, int visibleRows,
                              ListPosition& position);

}  // namespace vantrel
