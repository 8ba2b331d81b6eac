#include "biosutil/biosutil.h"

#include "base/file_lookup.h"

namespace vantrel {
namespace {

constexpr std::int16_t kHidden = 2;
constexpr std::int16_t kDirectory = 16;

}  // namespace

std::int16_t FileExists(const std::filesystem::path& dir, std::string_view name) {
  if (name.empty()) return 0;
  return FindFirst(dir, name, kAnyEntry) == 0 ? 1 : 0;
}

std::int16_t FindFirst(const std::filesystem::path& dir, std::string_view name,
                       std::int16_t attributes, std::string* match, std::error_code* listError) {
  // As with find-first, ordinary files always count; hidden (dot) files and
  // directories only when the attributes ask for them.
  const EntryKinds kinds{.hidden = (attributes & kHidden) != 0,
                         .directories = (attributes & kDirectory) != 0};
  const auto found = FindEntry(dir, name, kinds, listError);
  if (!found) return 1;
  if (match) *match = *found;
  return 0;
}

std::int16_t PrinterReady(Platform& platform, std::int16_t printer) {
  // The firmware returns the status byte in AH.
  const auto ax = static_cast<std::int16_t>(platform.PrinterStatus(printer) << 8);
  std::int16_t status = 0, low = 0;
  SplitWord(ax, status, low);
  std::int16_t notBusy = 0, selected = 0;
  TestBit(status, 7, notBusy);
  TestBit(status, 4, selected);
  return (notBusy == 1 && selected == 1) ? 1 : 0;
}

void TestBit(std::int16_t value, std::int16_t bit, std::int16_t& result) {
  if (bit < 0 || bit > 15) return;
  result = static_cast<std::int16_t>((static_cast<std::uint16_t>(value) >> bit) & 1);
}

void SplitWord(std::int16_t value, std::int16_t& high, std::int16_t& low) {
  const std::string bits = WordToBits(value);
  high = BitsToWord(std::string_view(bits).substr(0, 8));
  low = BitsToWord(std::string_view(bits).substr(8, 8));
}

std::string WordToBits(std::int16_t value) {
  const auto word = static_cast<std::uint16_t>(value);
  std::string bits(16, '0');
  for (int b = 0; b < 16; ++b)
    if (word & (1u << b)) bits[15 - b] = '1';
  return bits;
}

std::int16_t BitsToWord(std::string_view text) {
  if (text.size() > 16) text = text.substr(text.size() - 16);
  const std::size_t pad = 16 - text.size();
  std::uint16_t word = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int position = static_cast<int>(pad + i) + 1;  // 1-16
    if (text[i] == '1') word = static_cast<std::uint16_t>(word | (1u << (16 - position)));
  }
  return static_cast<std::int16_t>(word);
}

}  // namespace vantrel
