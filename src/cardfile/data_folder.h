#pragma once
// Which folder the program reads its card database from.

#include <filesystem>
#include <optional>
#include <string>

namespace vantrel {

struct DataFolderSources {
  std::optional<std::string> option;       // --data DIR
  std::optional<std::string> environment;  // VANTREL_DATA
  std::optional<std::string> settings;     // data = DIR in the settings file
  std::filesystem::path current = ".";
  std::optional<std::filesystem::path> installed;  // the database installed with the program
};

struct DataFolder {
  std::filesystem::path path;
  std::string from;   // where the choice came from, for --help
  bool found = true;  // false: no source gave one, and no database is here
};

// In this order: --data; VANTREL_DATA when set and not empty; the settings
// file's data; the current folder when it holds ROOK.IDX; the installed
// database when it does. With none of them, the current folder, where the
// program then names the file it misses.
DataFolder ChooseDataFolder(const DataFolderSources& sources);

// The installed database: `relative` to the folder of the running program
// ("../share/vantrel" beside "bin/vantrel"), so an installed tree works
// wherever it was put. Nothing when the program's own path is unknown.
std::optional<std::filesystem::path> InstalledDataFolder(const std::filesystem::path& relative);

// The installed database of this build: where the install puts it, relative
// to where it puts the programs. Both programs find it so.
std::optional<std::filesystem::path> InstalledDataFolder();

// The sources every program has: VANTREL_DATA, the current folder and the
// installed database; the caller adds its command line and settings.
DataFolderSources StandardDataFolderSources();

}  // namespace vantrel
