#pragma once
// A bar menu of items one below the other, chosen by digit, Enter, the Up
// and Down arrows or a shortcut key.

#include <optional>
#include <span>
#include <string_view>

#include "platform/platform.h"
#include "screen/machine.h"
#include "screen/screen_values.h"
#include "widgets/key_table.h"

namespace vantrel {

// A key that chooses an item directly, beside its digit; an item past the
// menu's last is a choice of the screen the menu stands on.
struct MenuShortcut {
  Key key;
  int item = 0;  // from 0
};

struct MenuOptions {
  Position origin;  // the first item's first character
  Attribute normal;
  Attribute bar;  // the item under the bar
  // The first three characters of an item, off the bar and under it.
  Attribute hot;
  Attribute barHot;
  std::span<const MenuShortcut> shortcuts{};
};

// The menu's own keys, as its hints name them.
enum class MenuAction { kMove, kChoose, kNumber };
inline constexpr Key kMenuMoveKeys[] = {Key::Ext(scan::kUp), Key::Ext(scan::kDown)};
inline constexpr Key kMenuChooseKeys[] = {Key::Char(kEnterKey)};
inline constexpr Key kMenuNumberKeys[] = {Key::Char('1'), Key::Char('2'), Key::Char('3'),
                                          Key::Char('4'), Key::Char('5'), Key::Char('6'),
                                          Key::Char('7'), Key::Char('8'), Key::Char('9')};
inline constexpr KeyBinding<MenuAction> kMenuKeys[] = {
    {kMenuMoveKeys, MenuAction::kMove, "\x18 \x19"},
    {kMenuChooseKeys, MenuAction::kChoose, "ENTER"},
    {kMenuNumberKeys, MenuAction::kNumber, "Highlighted Number"},
};

// The menu's state. The items stand one below the other from the origin,
// numbered from 1 by their digit keys. What it does with an input: a
// shortcut's key chooses its item, a digit the item of its number (compared
// as text, as the digits are: "1" up to the last item's number), Enter the
// item under the bar; Up and Down move the bar round; a click on an item
// moves the bar there and chooses it; a right click is Esc.
class BarMenu {
 public:
  enum class Outcome { kNone, kChosen };

  // `items` must not be empty.
  BarMenu(Machine& m, const MenuOptions& options, std::span<const std::string_view> items);

  // Every item, the first under the bar.
  void Show();
  Outcome HandleInput(const Input& input);
  // The item chosen (from 0), once HandleInput said so.
  int Chosen() const { return chosen_; }

 private:
  Outcome HandleKey(Key key);
  std::optional<int> ItemAt(const MouseEvent& event) const;
  void DrawItem(int item, bool onBar);
  void MoveBar(int item);
  Outcome Choose(int item);
  int Count() const { return static_cast<int>(items_.size()); }

  Machine& m_;
  MenuOptions options_;
  std::span<const std::string_view> items_;
  int current_ = 0;
  int chosen_ = -1;
};

// Shows the menu and returns the index of the item chosen (from 0; -1 for a
// menu without items); the menu stays on the screen.
int PickMenu(Machine& m, const MenuOptions& options, std::span<const std::string_view> items);

}  // namespace vantrel
