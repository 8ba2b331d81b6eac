/*
 * Picks the database folder from ranked sources: a caller can start from StandardDataFolderSources
 * and add its own, and ChooseDataFolder returns the first that applies, with a label of its
 * origin.
 */
#include "cardfile/data_folder.h"

#include <cstdlib>
#include <system_error>

#include "cardfile/data_files.h"

namespace vantrel {
namespace fs = std::filesystem;

DataFolder ChooseDataFolder(const DataFolderSources& sources) {
  if (sources.option) return {*sources.option, "--data"};
  // An empty variable falls through to the settings, while an empty option or settings value is
  // taken as given.
  if (sources.environment && !sources.environment->empty()) {
    return {*sources.environment, "VANTREL_DATA"};
  }
  if (sources.settings) return {*sources.settings, "the settings file"};
  if (FindDataFile(sources.current, kIndexFile)) return {sources.current, "the current folder"};
  if (sources.installed && FindDataFile(*sources.installed, kIndexFile)) {
    return {*sources.installed, "the installed database"};
  }
  return {sources.current, "the current folder; no database found", false};
}

std::optional<fs::path> InstalledDataFolder(const fs::path& relative) {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec || self.empty()) return std::nullopt;
  // /opt/bin/vantrel with ../share/vantrel gives /opt/share/vantrel; this works on the text alone,
  // so the folder need not exist.
  return (self.parent_path() / relative).lexically_normal();
}

std::optional<fs::path> InstalledDataFolder() {
  return InstalledDataFolder(VANTREL_INSTALLED_DATA);
}

DataFolderSources StandardDataFolderSources() {
  DataFolderSources sources;
  if (const char* env = std::getenv("VANTREL_DATA")) sources.environment = env;
  sources.installed = InstalledDataFolder();
  return sources;
}

}  // namespace vantrel
