#include "base/file_lookup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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

FolderListing ListFolder(const std::filesystem::path& dir) {
  FolderListing listing;
  std::error_code ec;
  std::filesystem::directory_iterator it(dir, ec);
  if (ec) {
    if (ec != std::errc::no_such_file_or_directory) listing.error = ec;
    return listing;
  }
  for (const std::filesystem::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) {
      listing.error = ec;  // cut short: what was seen so far may lack a name
      break;
    }
    listing.names.push_back(it->path().filename().string());
  }
  return listing;
}

std::optional<std::string> FindEntry(const FolderListing& listing, std::string_view pattern,
                                     std::error_code* listError) {
  if (pattern.empty()) return std::nullopt;
  const std::string* best = nullptr;
  for (const std::string& entry : listing.names) {
    if (entry == pattern) return entry;
    if (MatchesPattern(pattern, entry) && (best == nullptr || entry < *best)) best = &entry;
  }
  if (best != nullptr) return *best;
  if (listError && listing.error) *listError = listing.error;
  return std::nullopt;
}

std::optional<std::string> FindEntry(const std::filesystem::path& dir, std::string_view pattern,
                                     std::error_code* listError) {
  if (pattern.empty()) return std::nullopt;
  // An entry spelt exactly as the pattern wins, so where one is there (and
  // the folder could be listed) the answer needs no listing of the folder.
  const bool plainName =
      pattern != "." && pattern != ".." &&
      pattern.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
  struct stat status {};
  if (plainName && access(dir.c_str(), R_OK) == 0 && lstat((dir / pattern).c_str(), &status) == 0)
    return std::string(pattern);
  return FindEntry(ListFolder(dir), pattern, listError);
}

std::vector<std::string> OpenForReading(const std::filesystem::path& path, std::ifstream& stream) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (std::filesystem::is_directory(status))
    return {"It cannot be opened: it is a folder, not a file."};
  // When the status cannot be had, opening says why.
  if (!ec && !std::filesystem::is_regular_file(status))
    return {"It cannot be opened: it is not a plain file."};
  errno = 0;
  stream.open(path, std::ios::binary);
  if (!stream.is_open()) {
    const int error = errno;
    return {"It cannot be opened:", ReasonText(error) + "."};
  }
  return {};
}

std::vector<std::string> UnlistableFolder(const std::error_code& listError) {
  return {"The folder it should be in cannot be read:", ReasonText(listError.value()) + "."};
}

std::string ReasonText(int error) {
  return error != 0 ? std::generic_category().message(error) : "reason unknown";
}

}  // namespace vantrel
