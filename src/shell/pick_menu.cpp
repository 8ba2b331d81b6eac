#include "shell/pick_menu.h"

#include <algorithm>

#include "screen/direct_video.h"

namespace vantrel {
namespace {

constexpr std::size_t kHotLength = 3;

void DrawItem(Machine& m, const std::string& item, int row, int left, Attribute attr,
              Attribute hotAttr) {
  FastPrint(m, row, left, attr, item);
  FastPrint(m, row, left, hotAttr, std::string_view(item).substr(0, kHotLength));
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

}  // namespace

std::int16_t PickMenu(Machine& m, const MenuOptions& options, std::span<const std::string> items,
                      int count) {
  const int top = options.origin.row, left = options.origin.column;
  auto drawItem = [&](int i, bool onBar) {
    DrawItem(m, items[i], top + i - 1, left, onBar ? options.bar : options.normal,
             onBar ? options.barHot : options.hot);
  };
  count = std::min(count, static_cast<int>(items.size()) - 1);
  if (count < 1) return 0;
  for (int i = 1; i <= count; ++i) drawItem(i, false);
  int current = 1;
  drawItem(current, true);
  const std::string last = std::to_string(count);
  for (;;) {
    const Key key = m.platform.WaitKey();
    std::string text = KeyText(key);
    if (text == "\r") text = std::to_string(current);
    // Compared as text, as the digits are: "1" up to the last item's number.
    if (text >= "1" && text <= last) return static_cast<std::int16_t>(LeadingNumber(text));
    if (!key.Extended() || (key.scan != scan::kDown && key.scan != scan::kUp)) continue;
    drawItem(current, false);
    if (key.scan == scan::kDown)
      current = current == count ? 1 : current + 1;
    else
      current = current == 1 ? count : current - 1;
    drawItem(current, true);
  }
}

}  // namespace vantrel
