#include "shell/pick_menu.h"

#include <string>
#include <variant>

#include "screen/direct_video.h"

namespace vantrel {
namespace {

constexpr std::size_t kHotLength = 3;

}  // namespace

BarMenu::BarMenu(Machine& m, const MenuOptions& options, std::span<const std::string_view> items)
    : m_(m), options_(options), items_(items) {}

void BarMenu::DrawItem(int item, bool onBar) {
  const std::string_view text = items_[static_cast<std::size_t>(item)];
  const int row = options_.origin.row + item;
  FastPrint(m_, row, options_.origin.column, onBar ? options_.bar : options_.normal, text);
  FastPrint(m_, row, options_.origin.column, onBar ? options_.barHot : options_.hot,
            text.substr(0, kHotLength));
}

void BarMenu::Show() {
  for (int i = 0; i < Count(); ++i) DrawItem(i, false);
  current_ = 0;
  DrawItem(current_, true);
}

void BarMenu::MoveBar(int item) {
  DrawItem(current_, false);
  current_ = item;
  DrawItem(current_, true);
}

BarMenu::Outcome BarMenu::Choose(int item) {
  chosen_ = item;
  return Outcome::kChosen;
}

// The item at a cell of the screen: the items' rows, across their text.
std::optional<int> BarMenu::ItemAt(const MouseEvent& event) const {
  const int index = event.row - options_.origin.row;
  if (index < 0 || index >= Count()) return std::nullopt;
  const int offset = event.column - options_.origin.column;
  if (offset < 0 || offset >= static_cast<int>(items_[static_cast<std::size_t>(index)].size())) {
    return std::nullopt;
  }
  return index;
}

BarMenu::Outcome BarMenu::HandleInput(const Input& input) {
  if (const Key* key = std::get_if<Key>(&input)) return HandleKey(*key);
  const MouseEvent& event = std::get<MouseEvent>(input);
  if (IsClick(event, MouseButton::kLeft)) {
    const std::optional<int> item = ItemAt(event);
    if (!item) return Outcome::kNone;
    MoveBar(*item);
    return Choose(*item);
  }
  // The wheel does not turn the bar round: only the right click's Esc is
  // taken.
  const std::optional<Key> key = KeyOfMouse(event);
  return key == Key::Char(kEscKey) ? HandleKey(*key) : Outcome::kNone;
}

BarMenu::Outcome BarMenu::HandleKey(Key key) {
  for (const MenuShortcut& shortcut : options_.shortcuts)
    if (key == shortcut.key && shortcut.item >= 0) return Choose(shortcut.item);
  const std::optional<MenuAction> action = ActionOf<MenuAction>(kMenuKeys, key);
  if (!action) return Outcome::kNone;
  switch (*action) {
    case MenuAction::kChoose:
      return Choose(current_);
    case MenuAction::kNumber:
      // Compared as text: "1" up to the last item's number.
      if (std::string(1, static_cast<char>(key.ch)) > std::to_string(Count()))
        return Outcome::kNone;
      return Choose(key.ch - '1');
    case MenuAction::kMove:
      if (key.scan == scan::kDown) MoveBar(current_ == Count() - 1 ? 0 : current_ + 1);
      if (key.scan == scan::kUp) MoveBar(current_ == 0 ? Count() - 1 : current_ - 1);
      return Outcome::kNone;
  }
  return Outcome::kNone;
}

int PickMenu(Machine& m, const MenuOptions& options, std::span<const std::string_view> items) {
  if (items.empty()) return -1;
  BarMenu menu(m, options, items);
  menu.Show();
  while (menu.HandleInput(m.platform.WaitInput()) != BarMenu::Outcome::kChosen) {
  }
  return menu.Chosen();
}

}  // namespace vantrel
