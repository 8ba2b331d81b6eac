#include "shell/pick_menu.h"

#include <algorithm>
#include <optional>
#include <variant>

#include "screen/direct_video.h"

namespace vantrel {
namespace {

constexpr std::size_t kHotLength = 3;

void DrawItem(Machine& m, std::string_view item, int row, int left, Attribute attr,
              Attribute hotAttr) {
  FastPrint(m, row, left, attr, item);
  FastPrint(m, row, left, hotAttr, item.substr(0, kHotLength));
}

// The key as text: one character, or character 0 and the scan code.
std::string KeyText(const Key& key) {
  if (key.Extended()) return std::string{'\0', static_cast<char>(key.scan)};
  return std::string(1, static_cast<char>(key.ch));
}

// The value of the text's leading digits.
int LeadingNumber(const std::string& text) {
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
  }
  return value;
}

// The item at a cell of the screen: the items' rows, across their text.
std::optional<int> ItemAt(const MenuOptions& options, std::span<const std::string_view> items,
                          const MouseEvent& event) {
  const int index = event.row - options.origin.row;
  if (index < 0 || index >= static_cast<int>(items.size())) return std::nullopt;
  const int offset = event.column - options.origin.column;
  if (offset < 0 || offset >= static_cast<int>(items[static_cast<std::size_t>(index)].size())) {
    return std::nullopt;
  }
  return index;
}

}  // namespace

int PickMenu(Machine& m, const MenuOptions& options, std::span<const std::string_view> items) {
  const int top = options.origin.row, left = options.origin.column;
  auto drawItem = [&](int i, bool onBar) {
    DrawItem(m, items[static_cast<std::size_t>(i)], top + i, left,
             onBar ? options.bar : options.normal, onBar ? options.barHot : options.hot);
  };
  const int count = static_cast<int>(items.size());
  if (count < 1) return -1;
  for (int i = 0; i < count; ++i) drawItem(i, false);
  int current = 0;
  drawItem(current, true);
  const std::string last = std::to_string(count);
  for (;;) {
    const Input input = m.platform.WaitInput();
    if (const MouseEvent* event = std::get_if<MouseEvent>(&input)) {
      if (IsClick(*event, MouseButton::kLeft)) {
        if (const std::optional<int> item = ItemAt(options, items, *event)) {
          drawItem(current, false);
          drawItem(*item, true);
          return *item;
        }
      }
      if (!IsClick(*event, MouseButton::kRight)) continue;
    }
    const Key* typed = std::get_if<Key>(&input);
    const Key key = typed != nullptr ? *typed : Key::Char(kEscKey);
    for (const MenuShortcut& shortcut : options.shortcuts)
      if (key == shortcut.key && shortcut.item >= 0 && shortcut.item < count) return shortcut.item;
    std::string text = KeyText(key);
    if (key == Key::Char(kEnterKey)) text = std::to_string(current + 1);
    // Compared as text, as the digits are: "1" up to the last item's number.
    if (text >= "1" && text <= last) return LeadingNumber(text) - 1;
    if (!key.Extended() || (key.scan != scan::kDown && key.scan != scan::kUp)) continue;
    drawItem(current, false);
    if (key.scan == scan::kDown)
      current = current == count - 1 ? 0 : current + 1;
    else
      current = current == 0 ? count - 1 : current - 1;
    drawItem(current, true);
  }
}

}  // namespace vantrel
