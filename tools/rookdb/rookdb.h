#pragma once
// The rookdb command line: a table of subcommands and the entry that runs
// one of them. main.cpp holds the table; tests call RookdbMain directly.

#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::rookdb {

inline constexpr int kExitOk = 0;
inline constexpr int kExitDataError = 1;  // bad input or database, or a file error
inline constexpr int kExitUsage = 2;

// A subcommand. Run gets the arguments after the subcommand's name; when it
// returns kExitUsage, RookdbMain adds the subcommand's usage line.
struct Command {
  std::string_view name;
  std::string_view arguments;  // e.g. "CHECKLIST.csv DIR"
  std::string_view summary;    // one line for the usage text
  int (*run)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

int RunBuild(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunDump(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunSetAside(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

inline constexpr Command kBuildCommand{
    "build", "CHECKLIST.csv DIR",
    "build ROOK.IDX, ROOK.DAT, YEAR.DAT and CARDMFG.DAT in DIR from a checklist", RunBuild};
inline constexpr Command kDumpCommand{"dump", "DIR", "print the database in DIR as a checklist",
                                      RunDump};
inline constexpr Command kCheckCommand{"check", "DIR", "validate the database in DIR", RunCheck};
inline constexpr Command kSetAsideCommand{
    "set-aside", "DIR", "move aside the journal of an interrupted build that cannot be completed",
    RunSetAside};

// The built-in subcommands.
inline constexpr Command kStandardCommands[] = {kBuildCommand, kDumpCommand, kCheckCommand,
                                                kSetAsideCommand};

// Runs `args` (without the program name) against `commands`; returns the
// exit status. Whether all that went to `out` arrived is the caller's to
// check: main reports a failed write to the standard output.
int RookdbMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               std::span<const Command> commands = kStandardCommands);

// The usage text for `commands`.
std::string UsageText(std::span<const Command> commands);

// Most problems a command prints before it summarises the rest.
inline constexpr std::size_t kMaxReported = 100;

}  // namespace vantrel::rookdb
