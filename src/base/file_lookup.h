#pragma once
// Finding an entry of a folder by a name written in any letter case, as the
// PC's file system did: the one lookup behind every file the program opens.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// Entries a lookup may find besides ordinary files.
struct EntryKinds {
  bool hidden = false;       // names beginning with a dot
  bool directories = false;  // folders
};

// The name of the entry of `dir` that `pattern` matches, letter case aside,
// with `*` for any run of characters and `?` for exactly one. The pattern is
// only ever compared with the folder's own entries: a separator or ".." in it
// matches nothing, so nothing outside the folder can be reached. When several
// entries match, the one spelt exactly as the pattern wins, then the first in
// byte order, so a folder always gives the same answer. Nothing when no entry
// matches, the pattern is empty or the folder cannot be read.
std::optional<std::string> FindEntry(const std::filesystem::path& dir, std::string_view pattern,
                                     EntryKinds kinds);

// Whether `name` matches `pattern` in that way.
bool MatchesPattern(std::string_view pattern, std::string_view name);

}  // namespace vantrel
