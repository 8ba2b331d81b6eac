#include "shell/command_line.h"

#include <gtest/gtest.h>

#include "shell/data_folder.h"
#include "shell/settings.h"
#include "support/fixture_db.h"
#include "support/run_command.h"

namespace vantrel {
namespace {

TEST(CommandLine, OptionsAndWrongArguments) {
  struct Case {
    std::vector<std::string> args;
    bool help;
    std::optional<std::string> printer;
    std::string error;
    std::optional<std::string> data = std::nullopt;
    bool version = false;
  };
  const Case cases[] = {
      {{}, false, std::nullopt, ""},
      {{"--help"}, true, std::nullopt, ""},
      {{"--version"}, false, std::nullopt, "", std::nullopt, true},
      {{"--printer", "Office"}, false, "Office", ""},
      {{"--printer=/dev/usb/lp0"}, false, "/dev/usb/lp0", ""},
      {{"--data", "/srv/cards"}, false, std::nullopt, "", "/srv/cards"},
      {{"--data=cards"}, false, std::nullopt, "", "cards"},
      {{"--printer"}, false, std::nullopt, "--printer needs the name of a printer or a device"},
      {{"--printer", ""}, false, std::nullopt, "--printer needs the name of a printer or a device"},
      {{"--data"}, false, std::nullopt, "--data needs the folder of a card database"},
      {{"--data="}, false, std::nullopt, "--data needs the folder of a card database"},
      {{"--printer="}, false, std::nullopt, "--printer needs the name of a printer or a device"},
      {{"--colour"}, false, std::nullopt, "unknown argument \"--colour\""},
      {{"--database"}, false, std::nullopt, "unknown argument \"--database\""},
      {{"-x\x1b[2J"}, false, std::nullopt, "unknown argument \"-x\\x1B[2J\""},
  };
  for (const Case& c : cases) {
    const CommandLine line = ParseCommandLine(c.args);
    const std::string shown = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_FALSE(line.settings.quiet || line.settings.mono || line.settings.noMouse) << shown;
    EXPECT_EQ(line.help, c.help) << shown;
    EXPECT_EQ(line.version, c.version) << shown;
    EXPECT_EQ(line.settings.printer, c.printer) << shown;
    EXPECT_EQ(line.settings.data, c.data) << shown;
    EXPECT_EQ(line.error, c.error) << shown;
  }
}

TEST(CommandLine, TheFlagsSetTheirSettings) {
  const CommandLine line = ParseCommandLine({"--quiet", "--no-mouse", "--mono"});
  EXPECT_EQ(line.error, "");
  EXPECT_TRUE(line.settings.quiet);
  EXPECT_TRUE(line.settings.mono);
  EXPECT_TRUE(line.settings.noMouse);
  EXPECT_FALSE(ParseCommandLine({"--mono"}).settings.quiet);
}

TEST(Settings, EachOptionCommentsAndBadLines) {
  struct Case {
    const char* text;
    std::string error;  // after "vantrel.conf:"
    Settings wanted{};
  };
  const Case cases[] = {
      {"", ""},
      {"# nothing but a comment\n\n   \n", ""},
      {"quiet\n", "", {.quiet = true}},
      {"  mono  # no colours\r\nno-mouse\n", "", {.mono = true, .noMouse = true}},
      {"data = /srv/cards\nprinter=Office_Laser",
       "",
       {.data = "/srv/cards", .printer = "Office_Laser"}},
      {"data = /srv/my#cards # where they are\n", "", {.data = "/srv/my#cards"}},
      {"data = ~/cards\n", "", {.data = "/home/al/cards"}},
      {"data = /a\ndata = /b\n", "", {.data = "/b"}},
      {"quiet\ncolour = red\n", "2: unknown setting \"colour\""},
      {"quiet = yes\n", "1: quiet takes no value"},
      {"\n\ndata =\n", "3: data needs a value (data = ...)"},
      {"printer\n", "1: printer needs a value (printer = ...)"},
      {"--quiet\n", "1: unknown setting \"--quiet\""},
      {"\x1b[2J\n", "1: unknown setting \"\\x1B[2J\""},
  };
  for (const Case& c : cases) {
    const SettingsFile file = ParseSettings(c.text, "vantrel.conf", "/home/al");
    EXPECT_EQ(file.error, c.error.empty() ? "" : "vantrel.conf:" + c.error) << c.text;
    if (!c.error.empty()) continue;
    EXPECT_EQ(file.settings.quiet, c.wanted.quiet) << c.text;
    EXPECT_EQ(file.settings.mono, c.wanted.mono) << c.text;
    EXPECT_EQ(file.settings.noMouse, c.wanted.noMouse) << c.text;
    EXPECT_EQ(file.settings.data, c.wanted.data) << c.text;
    EXPECT_EQ(file.settings.printer, c.wanted.printer) << c.text;
  }
}

TEST(Settings, TheFileIsFoundByTheXdgRulesAndTheCommandLineWins) {
  EXPECT_EQ(SettingsPath("/cfg", "/home/al"), std::filesystem::path("/cfg/vantrel/vantrel.conf"));
  EXPECT_EQ(SettingsPath("", "/home/al"),
            std::filesystem::path("/home/al/.config/vantrel/vantrel.conf"));
  EXPECT_EQ(SettingsPath("relative", "/home/al"),
            std::filesystem::path("/home/al/.config/vantrel/vantrel.conf"));
  EXPECT_EQ(SettingsPath(nullptr, nullptr), std::nullopt);
  const Settings file{.quiet = true, .data = "/file", .printer = "FilePrinter"};
  const Settings line{.mono = true, .printer = "LinePrinter"};
  const Settings both = Combine(file, line);
  EXPECT_TRUE(both.quiet);
  EXPECT_TRUE(both.mono);
  EXPECT_FALSE(both.noMouse);
  EXPECT_EQ(both.data, "/file");
  EXPECT_EQ(both.printer, "LinePrinter");

  test::TempDir dir;
  EXPECT_FALSE(ReadSettingsFile(dir / "none.conf", "").found);
  std::filesystem::create_directory(dir / "folder.conf");
  EXPECT_EQ(ReadSettingsFile(dir / "folder.conf", "").error,
            "cannot read " + (dir / "folder.conf").string() + ": it is not a plain file");
  test::WriteBytes(dir / "vantrel.conf", "mono\nbogus\n");
  EXPECT_EQ(ReadSettingsFile(dir / "vantrel.conf", "").error,
            (dir / "vantrel.conf").string() + ":2: unknown setting \"bogus\"");
}

TEST(DataFolder, TheFirstSourceThatGivesOneIsUsed) {
  test::TempDir current, installed, empty;
  test::WriteBytes(current / "rook.idx", "");  // any letter case, as the program opens it
  test::WriteBytes(installed / "ROOK.IDX", "");
  struct Case {
    std::optional<std::string> option, environment;
    bool currentHolds, installedHolds;
    std::string from;
    std::optional<std::string> settings = std::nullopt;
  };
  const Case cases[] = {
      {"/x", "/y", true, true, "--data", "/z"},
      {std::nullopt, "/y", true, true, "VANTREL_DATA", "/z"},
      {std::nullopt, std::nullopt, true, true, "the settings file", "/z"},
      {std::nullopt, "", true, true, "the current folder"},  // an empty variable counts as unset
      {std::nullopt, std::nullopt, true, true, "the current folder"},
      {std::nullopt, std::nullopt, false, true, "the installed database"},
      {std::nullopt, std::nullopt, false, false, "the current folder; no database found"},
  };
  for (const Case& c : cases) {
    DataFolderSources sources;
    sources.option = c.option;
    sources.environment = c.environment;
    sources.settings = c.settings;
    sources.current = c.currentHolds ? current.path() : empty.path();
    sources.installed = c.installedHolds ? installed.path() : empty.path();
    const DataFolder folder = ChooseDataFolder(sources);
    EXPECT_EQ(folder.from, c.from);
    const std::filesystem::path expected =
        c.from == "--data"                   ? std::filesystem::path(*c.option)
        : c.from == "VANTREL_DATA"           ? std::filesystem::path(*c.environment)
        : c.from == "the settings file"      ? std::filesystem::path(*c.settings)
        : c.from == "the installed database" ? installed.path()
                                             : sources.current;
    EXPECT_EQ(folder.path, expected) << c.from;
  }
}

// The program itself, with no terminal: --help and --version need none.
TEST(CommandLine, TheProgramAnswersWithoutATerminal) {
  const std::string program = std::string(VANTREL_BINARY_DIR) + "/src/vantrel";
  test::TempDir withDb, without;
  test::WriteBytes(withDb / "ROOK.IDX", "");
  struct Case {
    std::string setup, args;
    int status;
    std::string start;  // of the output
    std::string contains = "";
  };
  // The settings file of a home of the test's own.
  test::TempDir home;
  std::filesystem::create_directories(home / ".config" / "vantrel");
  const std::string conf = (home / ".config" / "vantrel" / "vantrel.conf").string();
  const std::string env = "HOME=" + home.path().string() + " XDG_CONFIG_HOME= ";
  const std::string in = "cd " + withDb.path().string() + " && " + env;
  const std::string out = "cd " + without.path().string() + " && " + env;
  const std::string withConf = "printf 'data = /etc/db\\n' >" + conf + " && ";
  const std::string badConf = "printf 'quiet\\nloud\\n' >" + conf + " && ";
  const Case cases[] = {
      {out, "--help", 0,
       "usage: vantrel [--data DIR] [--printer NAME|DEVICE|FILE] [--quiet] [--mono]\n",
       "card database: " + without.path().string() +
           " (the current folder; no database found)\nsettings: " + conf + " (not there)\n"},
      {withConf + in, "--help", 0,
       "usage:", "card database: /etc/db (the settings file)\nsettings: " + conf + " (read)\n"},
      {withConf + in, "--data /opt/db --help", 0, "usage:", "card database: /opt/db (--data)\n"},
      {badConf + out, "--data /opt/db", 2, "vantrel: " + conf + ":2: unknown setting \"loud\"\n"},
      {badConf + out, "--help", 0, "usage:", "settings: " + conf + ":2: unknown setting"},
      {"rm -f " + conf + " && " + out, "--help", 0, "usage:", "(not there)\n"},
      {in, "--help", 0,
       "usage:", "card database: " + withDb.path().string() + " (the current folder)\n"},
      {in + "VANTREL_DATA=/srv/db ", "--help", 0,
       "usage:", "card database: /srv/db (VANTREL_DATA)\n"},
      {in + "VANTREL_DATA=/srv/db ", "--data /opt/db --help", 0,
       "usage:", "card database: /opt/db (--data)\n"},
      {out, "--version", 0, "vantrel 1.0.0\n"},
      {out, "--bogus", 2, "vantrel: unknown argument \"--bogus\"\nusage:"},
      {out, "--data", 2, "vantrel: --data needs the folder of a card database\nusage:"},
  };
  for (const Case& c : cases) {
    const test::CommandResult result =
        test::RunCommand(c.setup + program + " " + c.args + " 2>&1 </dev/null");
    EXPECT_EQ(result.status, c.status) << c.args;
    EXPECT_EQ(result.output.rfind(c.start, 0), 0u) << c.args << ":\n" << result.output;
    EXPECT_NE(result.output.find(c.contains), std::string::npos) << c.args << ":\n"
                                                                 << result.output;
  }
}

// --help and --version on a full disk (/dev/full) or a closed stdout: status
// 1 and one line saying so, never a silent success.
TEST(CommandLine, AnOutputThatCannotBeWrittenIsAnError) {
  const std::string program = std::string(VANTREL_BINARY_DIR) + "/src/vantrel";
  for (const char* command :
       {"--help >/dev/full", "--help >&-", "--version >/dev/full", "--version >&-"}) {
    // Its stderr to the pipe, then its stdout where the command says.
    const test::CommandResult result =
        test::RunCommand(program + " 2>&1 " + command + " </dev/null");
    EXPECT_EQ(result.status, 1) << command;
    EXPECT_TRUE(result.output.starts_with("vantrel: cannot write the standard output: "))
        << command << ": " << result.output;
    EXPECT_EQ(result.output.find('\n'), result.output.size() - 1)
        << command << ": " << result.output;
  }
}

}  // namespace
}  // namespace vantrel
