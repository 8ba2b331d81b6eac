// rookdb: builds, dumps and checks card databases, and imports checklists.

#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "import/import.h"
#include "rookdb.h"

int main(int argc, char** argv) {
  using namespace vantrel::rookdb;
  // One row per subcommand.
  static constexpr Command kCommands[] = {
      kBuildCommand, kDumpCommand, kCheckCommand, kSetAsideCommand, kImportCommand,
  };
  // RookdbMain ends a command that throws with one line; this is for
  // running out of memory before it.
  try {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return RookdbMain(args, std::cout, std::cerr, kCommands);
  } catch (const std::bad_alloc&) {
    std::cerr << "rookdb: out of memory\n";
  } catch (...) {
    std::cerr << "rookdb: unexpected error\n";
  }
  return kExitDataError;
}
