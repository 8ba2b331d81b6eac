// rookdb: builds, dumps and checks card databases, and imports checklists.

#include <iostream>
#include <string>
#include <vector>

#include "import.h"
#include "rookdb.h"

int main(int argc, char** argv) {
  using namespace vantrel::rookdb;
  // One row per subcommand.
  static constexpr Command kCommands[] = {
      kBuildCommand,
      kDumpCommand,
      kCheckCommand,
      kImportCommand,
  };
  const std::vector<std::string> args(argv + 1, argv + argc);
  return RookdbMain(args, std::cout, std::cerr, kCommands);
}
