#pragma once
// The rookdb command line: a table of subcommands and the entry that runs
// one of them. main.cpp holds the table; tests call RookdbMain directly.

#include <cstddef>
#include <limits>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/option_parser.h"

namespace vantrel::rookdb {

inline constexpr int kExitOk = 0;
inline constexpr int kExitDataError = 1;  // bad input or database, or a file error
inline constexpr int kExitUsage = 2;

// A subcommand. RookdbMain parses its options (its own and -h, --help, which
// print its help) and counts its operands, so `run` gets arguments it can
// use; when `run` returns kExitUsage, it has said why in one line and
// RookdbMain points to the command's help.
struct Command {
  std::string_view name;
  std::string_view arguments;  // its usage, e.g. "CHECKLIST.csv DIR"
  std::string_view summary;    // one line for the overview
  int (*run)(const ParsedArguments& args, std::ostream& out, std::ostream& err);
  // What `rookdb help NAME` shows below the usage line: what it does and its
  // options, -h and --help among them.
  std::string_view help = {};
  std::span<const OptionRule> options = {};  // beside -h and --help
  std::size_t minOperands = 0;
  std::size_t maxOperands = std::numeric_limits<std::size_t>::max();
  std::string_view operands = {};  // as the message for a wrong count names them
};

int RunBuild(const ParsedArguments& args, std::ostream& out, std::ostream& err);
int RunDump(const ParsedArguments& args, std::ostream& out, std::ostream& err);
int RunCheck(const ParsedArguments& args, std::ostream& out, std::ostream& err);
int RunSetAside(const ParsedArguments& args, std::ostream& out, std::ostream& err);

inline constexpr Command kBuildCommand{
    .name = "build",
    .arguments = "CHECKLIST.csv DIR",
    .summary = "build ROOK.IDX, ROOK.DAT, YEAR.DAT and CARDMFG.DAT in DIR from a checklist",
    .run = RunBuild,
    .help = R"(Writes the card database of CHECKLIST.csv into DIR, made if missing. The
checklist is CSV in UTF-8 with the header line
last_name,first_name,set,year,card and one rookie card a row; the set is
one of the twelve set names or its code 1 to 9, A, B, C. Every bad row is
named with its line number, and then nothing is written. A database already
in DIR is replaced whole or not at all.

options:
  -h, --help  show this text
)",
    .minOperands = 2,
    .maxOperands = 2,
    .operands = "CHECKLIST.csv DIR"};
inline constexpr Command kDumpCommand{
    .name = "dump",
    .arguments = "[DIR]",
    .summary = "print the database in DIR as a checklist",
    .run = RunDump,
    .help = R"(Prints the card database in DIR as the checklist rookdb build reads,
sorted by name, set, year and card number. Without DIR, the database
vantrel would read: the folder in VANTREL_DATA, else the current folder
when it holds ROOK.IDX, else the one installed with the program.

options:
  -h, --help  show this text
)",
    .maxOperands = 1,
    .operands = "[DIR]"};
inline constexpr Command kCheckCommand{
    .name = "check",
    .arguments = "[DIR]",
    .summary = "validate the database in DIR",
    .run = RunCheck,
    .help = R"(Checks the card database in DIR against the rules of its format and names
each fault with its file and record number. Without DIR, the database
vantrel would read: the folder in VANTREL_DATA, else the current folder
when it holds ROOK.IDX, else the one installed with the program.

options:
  -h, --help  show this text
)",
    .maxOperands = 1,
    .operands = "[DIR]"};
inline constexpr Command kSetAsideCommand{
    .name = "set-aside",
    .arguments = "DIR",
    .summary = "move aside the journal of an interrupted build that cannot be completed",
    .run = RunSetAside,
    .help = R"(Moves the journal DIR/ROOK.JNL of a build that was cut short and cannot be
completed (a damaged one), and the new files it lists, aside under names
that end in .aside, and names them; rookdb build can then run. A journal
that can be completed is completed instead.

options:
  -h, --help  show this text
)",
    .minOperands = 1,
    .maxOperands = 1,
    .operands = "DIR"};

// The built-in subcommands.
inline constexpr Command kStandardCommands[] = {kBuildCommand, kDumpCommand, kCheckCommand,
                                                kSetAsideCommand};

// Runs `args` (without the program name) against `commands`; returns the
// exit status. Whether all that went to `out` arrived is the caller's to
// check: main reports a failed write to the standard output.
int RookdbMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               std::span<const Command> commands = kStandardCommands);

// The overview of `commands`: `rookdb help`.
std::string UsageText(std::span<const Command> commands);

// What one command does and its options: `rookdb help NAME`.
std::string CommandHelp(const Command& command);

// Most problems a command prints before it summarises the rest.
inline constexpr std::size_t kMaxReported = 100;

}  // namespace vantrel::rookdb
