#pragma once
// The settings file: the long options, one a line, that the program takes
// before its command line.
//
//   # comment
//   quiet
//   mono
//   no-mouse
//   data = ~/cards
//   printer = Office_Laser
//   collection = ~/cards/owned.csv
//
// A "#" at the start of a line, or after a blank, begins a comment; blank
// lines are skipped; a later line overrides an earlier one. A value that
// starts with "~/" is taken from the home folder.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// What the settings file or the command line set; unset is the default.
struct Settings {
  bool quiet = false;    // no tones
  bool mono = false;     // the monochrome rendering
  bool noMouse = false;  // leave mouse reporting off
  std::optional<std::string> data = std::nullopt;
  std::optional<std::string> printer = std::nullopt;
  std::optional<std::string> collection = std::nullopt;  // the owned cards' file
  bool noCollection = false;                             // no marking, whatever is named
};

// The settings file's path: $XDG_CONFIG_HOME/vantrel/vantrel.conf, or
// ~/.config/vantrel/vantrel.conf when XDG_CONFIG_HOME is unset, empty or
// not absolute. Nothing when neither that nor HOME gives a folder.
std::optional<std::filesystem::path> SettingsPath(const char* xdgConfigHome, const char* home);

// What reading a settings file gave.
struct SettingsFile {
  bool found = false;  // the file is there (a missing one sets nothing)
  Settings settings;
  std::string error;  // not empty: "FILE:LINE: why" or "cannot read FILE: why"
};

// Reads the settings of `text`, the file `shownName` (for the errors);
// `home` expands a leading "~/".
SettingsFile ParseSettings(std::string_view text, std::string_view shownName,
                           std::string_view home);

// Reads the file at `path`; a missing one is no error.
SettingsFile ReadSettingsFile(const std::filesystem::path& path, std::string_view home);

// `file`'s settings under those of the command line: a flag set in either is
// set, a value given on the command line wins, and a collection named there
// undoes the file's no-collection.
Settings Combine(const Settings& file, const Settings& commandLine);

// The collection file where the collection is on: the one named by the
// command line, else by `environment` (VANTREL_COLLECTION), else by the
// settings file, else the default (CollectionPath), whether it exists or
// not (the first mark makes it). Nothing with --no-collection, or with the
// settings file's no-collection unless the command line or the environment
// names a file, or without a folder for the default.
std::optional<std::filesystem::path> ChosenCollection(const Settings& file,
                                                      const Settings& commandLine,
                                                      const char* environment,
                                                      const char* xdgDataHome, const char* home);

}  // namespace vantrel
