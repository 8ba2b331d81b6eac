#include "cardfile/data_files.h"

#include "base/file_lookup.h"

namespace vantrel {

std::optional<std::filesystem::path> FindDataFile(const std::filesystem::path& dir,
                                                  std::string_view name) {
  const auto match = FindEntry(dir, name, EntryKinds{.hidden = true, .directories = true});
  if (!match) return std::nullopt;
  return dir / *match;
}

}  // namespace vantrel
