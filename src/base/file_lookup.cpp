#include "base/file_lookup.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "base/ascii.h"

namespace vantrel {

bool MatchesPattern(std::string_view pattern, std::string_view name) {
  std::size_t p = 0, n = 0;
  std::size_t starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() &&
        (pattern[p] == '?' || AsciiUpper(pattern[p]) == AsciiUpper(name[n]))) {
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

std::optional<std::string> FindEntry(const std::filesystem::path& dir, std::string_view pattern,
                                     EntryKinds kinds) {
  if (pattern.empty()) return std::nullopt;
  std::error_code ec;
  std::filesystem::directory_iterator it(dir, ec);
  if (ec) return std::nullopt;
  std::vector<std::string> found;
  for (const std::filesystem::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    std::string entry = it->path().filename().string();
    if (!kinds.hidden && entry.front() == '.') continue;
    std::error_code typeError;
    if (!kinds.directories && it->is_directory(typeError)) continue;
    if (entry == pattern) return entry;
    if (MatchesPattern(pattern, entry)) found.push_back(std::move(entry));
  }
  if (found.empty()) return std::nullopt;
  return *std::min_element(found.begin(), found.end());
}

}  // namespace vantrel
