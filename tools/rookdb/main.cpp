// rookdb: builds, dumps and checks card databases, and imports checklists.

#include <unistd.h>

#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "base/standard_output.h"
#include "import/import.h"
#include "rookdb.h"

int main(int argc, char** argv) {
  using namespace vantrel::rookdb;
  // One row per subcommand.
  static constexpr Command kCommands[] = {
      kBuildCommand, kDumpCommand, kCheckCommand, kSetAsideCommand, kImportCommand,
  };
  vantrel::HoldStandardDescriptors();
  vantrel::DescriptorOutput out(STDOUT_FILENO);
  // RookdbMain ends a command that throws with one line; this is for
  // running out of memory before it.
  int status = kExitDataError;
  try {
    const std::vector<std::string> args(argv + 1, argv + argc);
    status = RookdbMain(args, out, std::cerr, kCommands);
  } catch (const std::bad_alloc&) {
    std::cerr << "rookdb: out of memory\n";
  } catch (...) {
    std::cerr << "rookdb: unexpected error\n";
  }
  // A command that failed has said why; one that succeeded fails now if
  // what it printed did not all arrive.
  if (const auto why = out.Close(); why && status == kExitOk) {
    std::cerr << "rookdb: cannot write the standard output: " << *why << "\n";
    status = kExitDataError;
  }
  return status;
}
