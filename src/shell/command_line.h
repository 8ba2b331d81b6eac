#pragma once
// The program's command line.

#include <optional>
#include <string>
#include <vector>

#include "shell/lookups.h"
#include "shell/settings.h"

namespace vantrel {

struct CommandLine {
  bool help = false;
  bool version = false;
  // --quiet, --mono, --no-mouse, --data DIR, --printer NAME|DEVICE|FILE
  Settings settings;
  // --find TEXT or --list YEAR [SET], --missing or --owned alone, --summary
  // or --duplicates, with --format: no full screen then.
  std::optional<Lookup> lookup;
  // --import-collection FILE [--dry-run]: no full screen either.
  struct Import {
    std::string file;
    bool dryRun = false;
  };
  std::optional<Import> import;
  std::string error;  // not empty: the arguments were wrong
};

// `args` without the program's name.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The text of --help.
std::string UsageText();

// The text of --version.
std::string VersionText();

}  // namespace vantrel
