#include "shell/command_line.h"

#include <gtest/gtest.h>

#include "support/run_command.h"

namespace vantrel {
namespace {

TEST(CommandLine, PrinterAndHelpAndWrongArguments) {
  struct Case {
    std::vector<std::string> args;
    bool help;
    std::optional<std::string> printer;
    std::string error;
  };
  const Case cases[] = {
      {{}, false, std::nullopt, ""},
      {{"--help"}, true, std::nullopt, ""},
      {{"--printer", "Office"}, false, "Office", ""},
      {{"--printer=/dev/usb/lp0"}, false, "/dev/usb/lp0", ""},
      {{"--printer"}, false, std::nullopt, "--printer needs the name of a printer or a device"},
      {{"--printer", ""}, false, std::nullopt, "--printer needs the name of a printer or a device"},
      {{"--colour"}, false, std::nullopt, "unknown argument \"--colour\""},
      {{"-x\x1b[2J"}, false, std::nullopt, "unknown argument \"-x\\x1B[2J\""},
  };
  for (const Case& c : cases) {
    const CommandLine line = ParseCommandLine(c.args);
    const std::string shown = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(line.help, c.help) << shown;
    EXPECT_EQ(line.printer, c.printer) << shown;
    EXPECT_EQ(line.error, c.error) << shown;
  }
}

// The program itself, with no terminal: --help needs none.
TEST(CommandLine, TheProgramAnswersHelpAndWrongArgumentsWithoutATerminal) {
  const std::string program = std::string(VANTREL_BINARY_DIR) + "/src/vantrel";
  auto run = [&](const std::string& args, int& status) {
    const test::CommandResult result = test::RunCommand(program + " " + args + " 2>&1 </dev/null");
    status = result.status;
    return result.output;
  };
  int status = -1;
  EXPECT_EQ(run("--help", status).rfind("usage: vantrel [--printer NAME|DEVICE] [--help]\n", 0),
            0u);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(run("--bogus", status).rfind("vantrel: unknown argument \"--bogus\"\nusage:", 0), 0u);
  EXPECT_EQ(status, 2);
}

}  // namespace
}  // namespace vantrel
