/*
 * Runs the rookdb command line, from the arguments to an exit status. RookdbMain takes the
 * program's own options off the front, looks the command up in the table it was given and hands
 * the rest to RunCommand, which parses options, counts operands and calls the command's function.
 * Those functions write results to `out` and problems to `err`; dump and check share the steps
 * that choose a folder and read its files. An exception that leaves a command's function ends in
 * RunCommand as one line and kExitDataError.
 */
#include "rookdb.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <variant>

#include "base/file_io.h"
#include "base/terminal_text.h"
#include "cardfile/data_folder.h"

#include "check.h"
#include "database.h"
#include "database_files.h"
#include "dump.h"

namespace vantrel::rookdb {
namespace {

// Prints up to kMaxReported lines and a count of the rest.
void ReportAll(const std::vector<std::string>& lines, std::ostream& err) {
  // Exactly kMaxReported lines print with no closing count. With the limit at 100, 103 lines give
  // the first 100 and "... and 3 more".
  for (std::size_t i = 0; i < lines.size() && i < kMaxReported; ++i) err << lines[i] << "\n";
  if (lines.size() > kMaxReported) {
    err << "... and " << lines.size() - kMaxReported << " more\n";
  }
}

// The files of the database in `dir`, read under its shared lock, which is
// let go before the caller writes its output: a reader that leaves that
// output unread keeps no writer out.
std::optional<DatabaseFiles> ReadSettled(const std::filesystem::path& dir, std::ostream& err) {
  // `settled` is a named local so that it lives until the files have been read: the return value
  // is built before locals are destroyed. The callers add no message of their own when nothing
  // comes back.
  const SettledDatabase settled = SettleDatabaseFolder(dir, FolderUse::kRead, err);
  if (!settled.ready) return std::nullopt;
  return ReadDatabaseFiles(dir);
}

// The folder of dump and check: the one named, else the database vantrel
// would read (its --data and its settings file aside). Nothing, once
// said why, when there is none.
std::optional<std::filesystem::path> DatabaseFolder(const ParsedArguments& args,
                                                    std::ostream& err) {
  // A named folder is taken as it stands; whether it holds a database shows only when it is read.
  if (!args.operands.empty()) return args.operands.front();
  DataFolderSources sources = StandardDataFolderSources();
  // With an error code, current_path does not throw when the current folder is gone;
  // `sources.current` then keeps the value it had.
  std::error_code ec;
  if (const std::filesystem::path current = std::filesystem::current_path(ec); !ec)
    sources.current = current;
  const DataFolder chosen = ChooseDataFolder(sources);
  if (chosen.found) return chosen.path;
  err << "rookdb: no card database found: VANTREL_DATA is not set, and neither the "
         "current folder nor "
      << (sources.installed ? TerminalSafe(sources.installed->string()) : "an installed one")
      << " holds ROOK.IDX; name its folder\n";
  return std::nullopt;
}

}  // namespace

int RunBuild(const ParsedArguments& args, std::ostream& out, std::ostream& err) {
  // RunCommand has checked the count against minOperands and maxOperands, so both operands are
  // there; at() would throw if the table entry allowed fewer.
  const std::string& checklist = args.operands.at(0);
  const std::filesystem::path dir = args.operands.at(1);
  // Names as the messages show them: escaped, as they come from outside.
  const std::string shownChecklist = TerminalSafe(checklist);
  // A folder that is not there yet has nothing to settle: the build makes
  // it. The lock goes with the check; the replacement takes it alone.
  std::error_code ec;
  // symlink_status does not follow a link, so a link to a missing folder counts as present and is
  // settled. Only not_found skips the settling: a status that cannot be read for another reason
  // goes through it too.
  if (std::filesystem::symlink_status(dir, ec).type() != std::filesystem::file_type::not_found &&
      !SettleDatabaseFolder(dir, FolderUse::kWrite, err).ready) {
    return kExitDataError;
  }
  const std::optional<std::string> text = ReadWholeFile(checklist);
  if (!text) {
    err << "rookdb: cannot read " << shownChecklist << "\n";
    return kExitDataError;
  }

  // Declared before the try block because the errors and the database are used after it.
  BuildOutcome built;
  try {
    built = BuildFromChecklist(*text, dir);
  } catch (const std::exception& e) {
    err << "rookdb: " << TerminalSafe(e.what()) << "\n";
    return kExitDataError;
  }
  const std::vector<Diagnostic>& errors = built.errors;
  if (!errors.empty()) {
    std::vector<std::string> lines;
    lines.reserve(errors.size());
    for (const auto& e : errors) {
      // An error without a line number names the checklist alone: "list.csv:12: ..." for row
      // errors, "list.csv: ..." for the others.
      lines.push_back(shownChecklist + (e.line > 0 ? ":" + std::to_string(e.line) : "") + ": " +
                      e.message);
    }
    ReportAll(lines, err);
    // This counts all the errors, those ReportAll left unprinted among them.
    err << "rookdb: " << errors.size() << (errors.size() == 1 ? " error" : " errors")
        << "; nothing written\n";
    return kExitDataError;
  }
  // `built.db` is dereferenced from here on, so BuildFromChecklist must set it whenever it returns
  // no errors. Warnings leave the exit status at kExitOk.
  for (const auto& warning : CapacityWarnings(*built.db))
    err << "rookdb: warning: " << warning << "\n";
  out << "rookdb: wrote " << TerminalSafe(dir.string()) << ": " << built.db->players.size()
      << " players, " << built.db->index.size() << " in the name index, " << built.db->years.size()
      << " cards\n";
  return kExitOk;
}

int RunDump(const ParsedArguments& args, std::ostream& out, std::ostream& err) {
  const std::optional<std::filesystem::path> dir = DatabaseFolder(args, err);
  if (!dir) return kExitDataError;
  const std::optional<DatabaseFiles> files = ReadSettled(*dir, err);
  if (!files) return kExitDataError;
  // The whole dump is made in memory first, so a database that cannot be dumped puts nothing on
  // `out`, not half a checklist.
  const DumpOutcome dumped = DumpDatabase(*files);
  if (!dumped.errors.empty()) {
    ReportAll(dumped.errors, err);
    err << "rookdb: cannot dump " << TerminalSafe(dir->string()) << " (rookdb check tells more)\n";
    return kExitDataError;
  }
  out << dumped.csv;
  return kExitOk;
}

int RunCheck(const ParsedArguments& args, std::ostream& out, std::ostream& err) {
  const std::optional<std::filesystem::path> dir = DatabaseFolder(args, err);
  if (!dir) return kExitDataError;
  const std::optional<DatabaseFiles> read = ReadSettled(*dir, err);
  if (!read) return kExitDataError;
  const DatabaseFiles& files = *read;
  const std::vector<Fault> faults = CheckDatabase(files);
  const std::string shown = TerminalSafe(dir->string());
  if (!faults.empty()) {
    // Already at most kMaxFaultsPerFile of each file, and a count of the rest.
    std::size_t total = 0;
    for (const auto& f : faults) {
      err << FormatFault(f) << "\n";
      // A fault with `more` above zero stands for that many unlisted ones. Two plain faults and
      // one with `more` at 5 make a total of 7.
      total += f.more > 0 ? static_cast<std::size_t>(f.more) : 1;
    }
    err << "rookdb: " << shown << ": " << total << (total == 1 ? " fault" : " faults") << "\n";
    return kExitDataError;
  }
  // The counts are file sizes divided by record sizes. The files are dereferenced without a test,
  // so CheckDatabase has to report a missing one as a fault.
  out << "rookdb: " << shown
      << " is a valid database: " << files.players->size() / kPlayerRecordSize << " players, "
      << files.index->size() / kIndexRecordSize << " in the name index, "
      << files.years->size() / kYearRecordSize << " cards\n";
  return kExitOk;
}

int RunSetAside(const ParsedArguments& args, std::ostream& out, std::ostream& err) {
  const std::filesystem::path dir = args.operands.at(0);
  // `acquired` stays in scope to the end of the function, so the exclusive lock covers completing
  // the journal as well as setting it aside.
  auto acquired = FolderLock::Acquire(dir, LockKind::kExclusive, SleepingWait(kLockWaitSeconds));
  if (const auto* failure = std::get_if<LockFailure>(&acquired)) {
    err << "rookdb: " << LockFailureText(dir, *failure, FolderUse::kWrite) << "\n";
    return kExitDataError;
  }
  const std::string shown = TerminalSafe(dir.string());
  // A journal that can be completed is: setting it aside could leave the
  // old and the new files mixed.
  const JournalRecovery recovery = CompleteJournal(dir);
  // CompleteJournal may already have set files aside; SetJournalAside is called below only when it
  // names none. Either way the names end up in the same message.
  std::vector<std::string> names = recovery.setAside;
  if (!recovery.found) {
    out << "rookdb: " << shown << " holds no journal; nothing set aside\n";
    return kExitOk;
  }
  if (recovery.completed) {
    out << "rookdb: completed the interrupted build recorded in "
        << TerminalSafe((dir / kJournalFile).string()) << "; nothing set aside\n";
    return kExitOk;
  }
  if (names.empty()) names = SetJournalAside(dir);
  out << "rookdb: set aside in " << shown << ":";
  for (const std::string& name : names) out << " " << TerminalSafe(name);
  out << "\n";
  return kExitOk;
}

std::string UsageText(std::span<const Command> commands) {
  std::string text =
      "usage: rookdb COMMAND [ARGUMENTS]\n"
      "       rookdb help [COMMAND] | --help | --version\n\n"
      "Builds, dumps, checks and imports the card databases of vantrel.\n\n"
      "commands:\n";
  // The rows come from the table passed in, so a new command needs no change here. The row for
  // help is fixed text below, as RookdbMain handles help itself.
  for (const auto& c : commands) {
    text += "  " + std::string(c.name) + " " + std::string(c.arguments) + "\n      " +
            std::string(c.summary) + "\n";
  }
  text += R"(  help [COMMAND]
      show this text, or what COMMAND does and its options

options:
  -h, --help     show this text; after a command, that command's help
  -V, --version  show the version

Without DIR, dump and check read the database vantrel would: the folder in
VANTREL_DATA, else the current folder when it holds ROOK.IDX, else the one
installed with the program.

exit status: 0 success, 1 bad data or a file error, 2 wrong usage
)";
  return text;
}

std::string CommandHelp(const Command& command) {
  std::string text = "usage: rookdb " + std::string(command.name);
  if (!command.arguments.empty()) text += " " + std::string(command.arguments);
  text += "\n";
  if (!command.help.empty()) text += "\n" + std::string(command.help);
  return text;
}

namespace {

// Shared by the program, the help command and each subcommand. RunCommand recognises it by its
// long name.
constexpr OptionRule kHelpOption{'h', "help"};
constexpr OptionRule kVersionOption{'V', "version"};
constexpr OptionRule kProgramOptions[] = {kHelpOption, kVersionOption};

// A wrong command line: one line of what is wrong, and where help is.
int UsageError(std::string_view why, std::string_view helpOf, std::ostream& err) {
  err << "rookdb: " << why << "\nTry 'rookdb " << helpOf << (helpOf.empty() ? "" : " ")
      << "--help'.\n";
  return kExitUsage;
}

// Names must match in full, and the first match wins. The pointer leads into `commands` and is
// good only as long as that table.
const Command* CommandNamed(std::string_view name, std::span<const Command> commands) {
  for (const auto& command : commands)
    if (command.name == name) return &command;
  return nullptr;
}

std::string Counted(std::size_t count) {
  if (count == 0) return "none";
  return std::to_string(count) + (count == 1 ? " argument" : " arguments");
}

int RunCommand(const Command& command, const std::vector<std::string>& args, std::ostream& out,
               std::ostream& err) {
  // Copied so that --help can be added; a Command does not list it among its options. Keep `rules`
  // alive and unchanged while `parsed` is in use, as its options reach their rule through a
  // pointer.
  std::vector<OptionRule> rules(command.options.begin(), command.options.end());
  rules.push_back(kHelpOption);
  ParsedArguments parsed = ParseOptions(args, rules);
  const std::string name(command.name);
  if (!parsed.error.empty()) return UsageError(parsed.error, name, err);
  // Help is looked for before the operands are counted, so "rookdb build --help" works without
  // any. A parse error still comes first.
  for (const ParsedOption& option : parsed.options) {
    if (option.rule->longName == kHelpOption.longName) {
      out << CommandHelp(command);
      return kExitOk;
    }
  }
  const std::size_t count = parsed.operands.size();
  if (count < command.minOperands || count > command.maxOperands) {
    // A command that sets no `operands` is described by its usage text. One operand to build gives
    // "build takes CHECKLIST.csv DIR (got 1 argument)".
    const std::string_view operands =
        command.operands.empty() ? command.arguments : command.operands;
    return UsageError(name + " takes " + std::string(operands) + " (got " + Counted(count) + ")",
                      name, err);
  }
  // The handlers below only print, so this starting value is the status after any exception.
  // bad_alloc comes first because it is itself a std::exception and the next handler would take
  // it.
  int status = kExitDataError;
  try {
    status = command.run(parsed, out, err);
  } catch (const std::bad_alloc&) {
    err << "rookdb: out of memory\n";
  } catch (const std::exception& e) {
    err << "rookdb: " << TerminalSafe(e.what()) << "\n";
  } catch (...) {
    err << "rookdb: unexpected error\n";
  }
  if (status == kExitUsage) err << "Try 'rookdb " << name << " --help'.\n";
  return status;
}

// `rookdb help [COMMAND]`.
int RunHelp(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
            std::span<const Command> commands) {
  // Only --help is accepted here, and it changes nothing: "rookdb help --help" prints what "rookdb
  // help" does.
  const ParsedArguments parsed = ParseOptions(args, std::span(&kHelpOption, 1));
  if (!parsed.error.empty()) return UsageError(parsed.error, "", err);
  if (parsed.operands.size() > 1) return UsageError("help takes one command at most", "", err);
  if (parsed.operands.empty()) {
    out << UsageText(commands);
    return kExitOk;
  }
  const Command* command = CommandNamed(parsed.operands.front(), commands);
  if (!command) {
    return UsageError("no command is named \"" + TerminalSafe(parsed.operands.front()) + "\"", "",
                      err);
  }
  out << CommandHelp(*command);
  return kExitOk;
}

}  // namespace

int RookdbMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               std::span<const Command> commands) {
  // The program's own options come before the command; "--" ends them.
  std::size_t first = 0;
  // A lone "-" is no option and is taken as the command's name. Each word counts as a whole
  // option, so a program option that takes a separate value would have that value read as the
  // command.
  while (first < args.size() && args[first].size() > 1 && args[first].starts_with("-")) {
    // The increment comes before the test, so "--" goes to ParseOptions with the options and
    // `rest` starts after it.
    if (args[first++] == "--") break;
  }
  const ParsedArguments program = ParseOptions(
      std::vector<std::string>(args.begin(), args.begin() + static_cast<std::ptrdiff_t>(first)),
      kProgramOptions);
  if (!program.error.empty()) return UsageError(program.error, "", err);
  bool help = false;
  for (const ParsedOption& option : program.options) {
    // The version is printed at once, even after -h, while help waits until the command's name is
    // known.
    if (option.rule->longName == kVersionOption.longName) {
      out << "rookdb " VANTREL_VERSION "\n";
      return kExitOk;
    }
    // With two rules in kProgramOptions, whatever is not the version is help; a third option would
    // need its own test here.
    help = true;
  }
  const std::vector<std::string> rest(args.begin() + static_cast<std::ptrdiff_t>(first),
                                      args.end());
  // "rookdb --help build" thus takes the same path as "rookdb help build".
  if (help) return RunHelp(rest, out, err, commands);
  if (rest.empty()) {
    // Running with no command is a usage error, so the text goes to `err`; when help is asked for,
    // it goes to `out` with kExitOk.
    err << UsageText(commands);
    return kExitUsage;
  }
  const std::string& name = rest.front();
  const std::vector<std::string> commandArgs(rest.begin() + 1, rest.end());
  // Tested before the table, so an entry named "help" would not be reached.
  if (name == "help") return RunHelp(commandArgs, out, err, commands);
  const Command* command = CommandNamed(name, commands);
  if (!command) return UsageError("unknown command \"" + TerminalSafe(name) + "\"", "", err);
  return RunCommand(*command, commandArgs, out, err);
}

}  // namespace vantrel::rookdb
