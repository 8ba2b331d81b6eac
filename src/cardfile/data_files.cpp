#include "cardfile/data_files.h"

#include "base/file_lookup.h"

namespace vantrel {

std::optional<std::filesystem::path> FindDataFile(const std::filesystem::path& dir,
                                                  std::string_view name,
                                                  std::error_code* listError) {
  const auto match =
      FindEntry(dir, name, EntryKinds{.hidden = true, .directories = true}, listError);
  if (!match) return std::nullopt;
  return dir / *match;
}

}  // namespace vantrel
