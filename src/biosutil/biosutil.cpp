#include "biosutil/biosutil.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace vantrel {
namespace {

constexpr std::size_t kTransferSize = 43;
// Files, hidden, system, read-only, archived, and directories.
constexpr std::int16_t kAnyEntry = 63;
constexpr std::int16_t kHidden = 2;
constexpr std::int16_t kDirectory = 16;

char Fold(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// `*` matches any run of characters, `?` exactly one; letter case aside.
bool Matches(std::string_view pattern, std::string_view name) {
  std::size_t p = 0, n = 0;
  std::size_t starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Fold(pattern[p]) == Fold(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

std::int16_t FileExists(const std::filesystem::path& dir, std::string_view name) {
  if (name.empty()) return 0;
  std::string transfer;
  return FindFirst(dir, name, transfer, kAnyEntry) == 0 ? 1 : 0;
}

// The name is only ever a pattern on the entries of `dir`: a separator or ".."
// in it matches no entry, so nothing outside the folder can be reached. When
// several entries match, the one spelt exactly as asked wins, then the first
// in byte order, so the same folder always gives the same file.
std::int16_t FindFirst(const std::filesystem::path& dir, std::string_view name,
                       std::string& transfer, std::int16_t attributes, std::string* match) {
  transfer.assign(kTransferSize, ' ');
  if (name.empty()) return 1;
  std::error_code ec;
  std::filesystem::directory_iterator it(dir, ec);
  if (ec) return 1;
  std::vector<std::string> found;
  for (const std::filesystem::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    std::string entry = it->path().filename().string();
    // As with find-first, ordinary files always count; hidden (dot) files and
    // directories only when the attributes ask for them.
    if (!(attributes & kHidden) && entry.front() == '.') continue;
    std::error_code typeError;
    if (!(attributes & kDirectory) && it->is_directory(typeError)) continue;
    if (entry == name) {
      found.assign(1, std::move(entry));
      break;
    }
    if (Matches(name, entry)) found.push_back(std::move(entry));
  }
  if (found.empty()) return 1;
  if (match) {
    auto exact = std::find(found.begin(), found.end(), name);
    *match = exact != found.end() ? *exact : *std::min_element(found.begin(), found.end());
  }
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
  result = (static_cast<std::uint16_t>(value) >> bit) & 1;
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
