#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <sstream>

#include "cardfile/data_folder.h"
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
      {{"--printer"},
       false,
       std::nullopt,
       "--printer needs the name of a printer, a device or a file"},
      {{"--printer", ""},
       false,
       std::nullopt,
       "--printer needs the name of a printer, a device or a file"},
      {{"--data"}, false, std::nullopt, "--data needs the folder of a card database"},
      {{"--data="}, false, std::nullopt, "--data needs the folder of a card database"},
      {{"--printer="},
       false,
       std::nullopt,
       "--printer needs the name of a printer, a device or a file"},
      {{"--colour"}, false, std::nullopt, "unknown argument \"--colour\""},
      {{"--database"}, false, std::nullopt, "unknown argument \"--database\""},
      {{"-x\x1b[2J"}, false, std::nullopt, "unknown argument \"-x\\x1B[2J\""},
      // Short options, a value joined or apart, flags together, and "--".
      {{"-d", "/srv/cards"}, false, std::nullopt, "", "/srv/cards"},
      {{"-d/srv/cards", "-pOffice"}, false, "Office", "", "/srv/cards"},
      {{"-hV"}, true, std::nullopt, "", std::nullopt, true},
      {{"-p"}, false, std::nullopt, "--printer needs the name of a printer, a device or a file"},
      {{"--", "--help"}, false, std::nullopt, "unknown argument \"--help\""},
      {{"--help=yes"}, false, std::nullopt, "--help takes no value"},
      {{"stray"}, false, std::nullopt, "unknown argument \"stray\""},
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

// The import: its file, and a dry run that writes nothing.
TEST(CommandLine, TheImportTakesItsFileAndADryRun) {
  const CommandLine plain = ParseCommandLine({"--import-collection", "sheet.csv"});
  ASSERT_TRUE(plain.import);
  EXPECT_EQ(plain.import->file, "sheet.csv");
  EXPECT_FALSE(plain.import->dryRun);
  EXPECT_FALSE(plain.lookup);
  const CommandLine dry = ParseCommandLine({"--dry-run", "--import-collection=s.csv"});
  ASSERT_TRUE(dry.import);
  EXPECT_TRUE(dry.import->dryRun);
}

// The look-ups' options: what each asks for, and each wrong form's message.
TEST(CommandLine, LookupOptions) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
    Lookup::Kind kind = Lookup::Kind::kFind;
    std::string text = "";
    int year = 0;
    std::optional<int> set = std::nullopt;
    LookupFormat format = LookupFormat::kText;
  };
  const Case cases[] = {
      {{"--find", "grif"}, "", Lookup::Kind::kFind, "grif"},
      {{"-fO'N", "-F", "json"},
       "",
       Lookup::Kind::kFind,
       "O'N",
       0,
       std::nullopt,
       LookupFormat::kJson},
      {{"--list=1989"}, "", Lookup::Kind::kList, "", 1989},
      {{"-l", "1987", "upper deck ext."}, "", Lookup::Kind::kList, "", 1987, 12},
      {{"Topps", "--list", "1987", "--format=csv"},
       "",
       Lookup::Kind::kList,
       "",
       1987,
       9,
       LookupFormat::kCsv},
      {{"-l", "1982", "a"}, "", Lookup::Kind::kList, "", 1982, 10},
      // Every form of a value, flags with a value option in one cluster,
      // and "--" before an operand that begins with a dash.
      {{"--find=O'Neill"}, "", Lookup::Kind::kFind, "O'Neill"},
      {{"-l1988", "-Fcsv", "5"}, "", Lookup::Kind::kList, "", 1988, 5, LookupFormat::kCsv},
      {{"-qf", "rip", "--format", "json"},
       "",
       Lookup::Kind::kFind,
       "rip",
       0,
       std::nullopt,
       LookupFormat::kJson},
      {{"--list", "1988", "--", "-1"}, "no card set is named \"-1\" (vantrel --help lists them)"},
      {{"--find", "rip", "-F", "csv", "-F", "text"}, "", Lookup::Kind::kFind, "rip"},
      {{"--find="}, "--find needs a player's name"},
      {{"-F=csv", "-f", "rip"}, "--format is text, csv or json, not \"=csv\""},
      {{"--find", "gr"}, "--find needs at least three letters of a last name"},
      {{"--list", "1980"}, "--list needs a year from 1981 to 1991, not \"1980\""},
      {{"--list", "89"}, "--list needs a year from 1981 to 1991, not \"89\""},
      {{"--list", "1987", "Topp"}, "no card set is named \"Topp\" (vantrel --help lists them)"},
      {{"--list", "1987", "Topps", "Fleer"}, "unknown argument \"Fleer\""},
      {{"--find", "grif", "--list", "1987"}, "--find and --list do not go together"},
      {{"--format", "csv"},
       "--format goes with --find, --list, --missing, --owned, --summary or --duplicates"},
      {{"--find", "grif", "--format", "xml"}, "--format is text, csv or json, not \"xml\""},
      // The collection's look-ups: --missing or --owned alone covers the
      // whole database; the summary and the spares take a format and no
      // filter; the import takes neither.
      {{"--missing"}, "", Lookup::Kind::kDatabase},
      {{"--owned", "-F", "csv"},
       "",
       Lookup::Kind::kDatabase,
       "",
       0,
       std::nullopt,
       LookupFormat::kCsv},
      {{"--summary", "-F", "json"},
       "",
       Lookup::Kind::kSummary,
       "",
       0,
       std::nullopt,
       LookupFormat::kJson},
      {{"--duplicates"}, "", Lookup::Kind::kDuplicates},
      {{"--summary", "--missing"}, "--missing goes with --find or --list, or alone"},
      {{"--duplicates", "--list", "1989"}, "--list and --duplicates do not go together"},
      {{"--import-collection", "a.csv", "-F", "csv"},
       "--format does not go with --import-collection"},
      {{"--import-collection", "a.csv", "--find", "grif"},
       "--find and --import-collection do not go together"},
      {{"--dry-run"}, "--dry-run goes with --import-collection"},
      {{"--import-collection"}, "--import-collection needs a spreadsheet of the cards owned (CSV)"},
      {{"--find", "ken griffey"}, "", Lookup::Kind::kFind, "ken griffey"},
      {{"--names"}, "", Lookup::Kind::kNames},
      {{"-d", "x", "--names"}, "", Lookup::Kind::kNames},
      {{"--names", "--find", "grif"}, "--names and --find do not go together"},
      {{"--list", "1987", "--names"}, "--names and --list do not go together"},
      {{"--names", "-F", "csv"}, "--format does not go with --names"},
      {{"--names", "x"}, "unknown argument \"x\""},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& arg : c.args) shown += arg + " ";
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_FALSE(line.import) << shown;
    EXPECT_EQ(line.error, c.error) << shown;
    if (!c.error.empty()) continue;
    ASSERT_TRUE(line.lookup) << shown;
    EXPECT_EQ(line.lookup->kind, c.kind) << shown;
    EXPECT_EQ(line.lookup->text, c.text) << shown;
    EXPECT_EQ(line.lookup->year, c.year) << shown;
    EXPECT_EQ(line.lookup->setNumber, c.set) << shown;
    EXPECT_EQ(line.lookup->format, c.format) << shown;
  }
  EXPECT_FALSE(ParseCommandLine({"--data", "x"}).lookup);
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
       "usage: vantrel [-d DIR] [-p NAME|DEVICE|FILE] [-q] [--mono] [--no-mouse]\n",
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
      {out, "--bogus", 2, "vantrel: unknown argument \"--bogus\"\nTry 'vantrel --help'.\n"},
      {out, "--data", 2,
       "vantrel: --data needs the folder of a card database\nTry 'vantrel --help'.\n"},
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

// The help fits a terminal of 80 columns.
TEST(CommandLine, TheHelpFitsEightyColumns) {
  const test::CommandResult run =
      test::RunCommand("HOME=/nonexistent XDG_CONFIG_HOME= " + std::string(VANTREL_BINARY_DIR) +
                       "/src/vantrel --data /db --help 2>&1");
  EXPECT_EQ(run.status, 0);
  std::istringstream text(run.output);
  for (std::string line; std::getline(text, line);) EXPECT_LE(line.size(), 80u) << line;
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
