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

#include "check.h"
#include "database.h"
#include "database_files.h"
#include "dump.h"

namespace vantrel::rookdb {
namespace {

bool WrongCount(const std::vector<std::string>& args, std::size_t count, std::ostream& err) {
  if (args.size() == count) return false;
  err << "rookdb: expected " << count << (count == 1 ? " argument" : " arguments") << ", got "
      << args.size() << "\n";
  return true;
}

// Prints up to kMaxReported lines and a count of the rest.
void ReportAll(const std::vector<std::string>& lines, std::ostream& err) {
  for (std::size_t i = 0; i < lines.size() && i < kMaxReported; ++i) err << lines[i] << "\n";
  if (lines.size() > kMaxReported) {
    err << "... and " << lines.size() - kMaxReported << " more\n";
  }
}

// The files of the database in `dir`, read under its shared lock, which is
// let go before the caller writes its output: a reader that leaves that
// output unread keeps no writer out.
std::optional<DatabaseFiles> ReadSettled(const std::filesystem::path& dir, std::ostream& err) {
  const SettledDatabase settled = SettleDatabaseFolder(dir, FolderUse::kRead, err);
  if (!settled.ready) return std::nullopt;
  return ReadDatabaseFiles(dir);
}

}  // namespace

int RunBuild(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (WrongCount(args, 2, err)) return kExitUsage;
  const std::string& checklist = args[0];
  const std::filesystem::path dir = args[1];
  // Names as the messages show them: escaped, as they come from outside.
  const std::string shownChecklist = TerminalSafe(checklist);
  // A folder that is not there yet has nothing to settle: the build makes
  // it. The lock goes with the check; the replacement takes it alone.
  std::error_code ec;
  if (std::filesystem::symlink_status(dir, ec).type() != std::filesystem::file_type::not_found &&
      !SettleDatabaseFolder(dir, FolderUse::kWrite, err).ready) {
    return kExitDataError;
  }
  const std::optional<std::string> text = ReadWholeFile(checklist);
  if (!text) {
    err << "rookdb: cannot read " << shownChecklist << "\n";
    return kExitDataError;
  }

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
      lines.push_back(shownChecklist + (e.line > 0 ? ":" + std::to_string(e.line) : "") + ": " +
                      e.message);
    }
    ReportAll(lines, err);
    err << "rookdb: " << errors.size() << (errors.size() == 1 ? " error" : " errors")
        << "; nothing written\n";
    return kExitDataError;
  }
  for (const auto& warning : CapacityWarnings(*built.db))
    err << "rookdb: warning: " << warning << "\n";
  out << "rookdb: wrote " << TerminalSafe(dir.string()) << ": " << built.db->players.size()
      << " players, " << built.db->index.size() << " in the name index, " << built.db->years.size()
      << " cards\n";
  return kExitOk;
}

int RunDump(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (WrongCount(args, 1, err)) return kExitUsage;
  const std::optional<DatabaseFiles> files = ReadSettled(args[0], err);
  if (!files) return kExitDataError;
  const DumpOutcome dumped = DumpDatabase(*files);
  if (!dumped.errors.empty()) {
    ReportAll(dumped.errors, err);
    err << "rookdb: cannot dump " << TerminalSafe(args[0]) << " (rookdb check tells more)\n";
    return kExitDataError;
  }
  out << dumped.csv;
  return kExitOk;
}

int RunCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (WrongCount(args, 1, err)) return kExitUsage;
  const std::optional<DatabaseFiles> read = ReadSettled(args[0], err);
  if (!read) return kExitDataError;
  const DatabaseFiles& files = *read;
  const std::vector<Fault> faults = CheckDatabase(files);
  const std::string shown = TerminalSafe(args[0]);
  if (!faults.empty()) {
    // Already at most kMaxFaultsPerFile of each file, and a count of the rest.
    std::size_t total = 0;
    for (const auto& f : faults) {
      err << FormatFault(f) << "\n";
      total += f.more > 0 ? static_cast<std::size_t>(f.more) : 1;
    }
    err << "rookdb: " << shown << ": " << total << (total == 1 ? " fault" : " faults") << "\n";
    return kExitDataError;
  }
  out << "rookdb: " << shown
      << " is a valid database: " << files.players->size() / kPlayerRecordSize << " players, "
      << files.index->size() / kIndexRecordSize << " in the name index, "
      << files.years->size() / kYearRecordSize << " cards\n";
  return kExitOk;
}

int RunSetAside(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (WrongCount(args, 1, err)) return kExitUsage;
  const std::filesystem::path dir = args[0];
  auto acquired = FolderLock::Acquire(dir, LockKind::kExclusive, SleepingWait(kLockWaitSeconds));
  if (const auto* failure = std::get_if<LockFailure>(&acquired)) {
    err << "rookdb: " << LockFailureText(dir, *failure, FolderUse::kWrite) << "\n";
    return kExitDataError;
  }
  const std::string shown = TerminalSafe(dir.string());
  // A journal that can be completed is: setting it aside could leave the
  // old and the new files mixed.
  const JournalRecovery recovery = CompleteJournal(dir);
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
  std::size_t width = 0;
  for (const auto& c : commands) width = std::max(width, c.name.size() + 1 + c.arguments.size());
  std::string text = "usage: rookdb COMMAND ARGUMENTS\n\ncommands:\n";
  for (const auto& c : commands) {
    std::string left = std::string(c.name) + " " + std::string(c.arguments);
    left.resize(width + 2, ' ');
    text += "  " + left + std::string(c.summary) + "\n";
  }
  text += "  help" + std::string(width > 2 ? width - 2 : 0, ' ') + "show this text\n";
  text += "  --version" + std::string(width > 7 ? width - 7 : 0, ' ') + "show the version\n";
  text += "\nexit status: 0 success, 1 bad data or a file error, 2 wrong usage\n";
  return text;
}

int RookdbMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               std::span<const Command> commands) {
  if (args.empty()) {
    err << UsageText(commands);
    return kExitUsage;
  }
  const std::string& name = args[0];
  if (name == "help" || name == "--help" || name == "-h") {
    out << UsageText(commands);
    return kExitOk;
  }
  if (name == "--version") {
    out << "rookdb " VANTREL_VERSION "\n";
    return kExitOk;
  }
  for (const auto& command : commands) {
    if (name != command.name) continue;
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    int status = kExitDataError;
    try {
      status = command.run(rest, out, err);
    } catch (const std::bad_alloc&) {
      err << "rookdb: out of memory\n";
    } catch (const std::exception& e) {
      err << "rookdb: " << TerminalSafe(e.what()) << "\n";
    } catch (...) {
      err << "rookdb: unexpected error\n";
    }
    if (status == kExitUsage) {
      err << "usage: rookdb " << command.name << " " << command.arguments << "\n";
    }
    return status;
  }
  err << "rookdb: unknown command \"" << TerminalSafe(name) << "\"\n" << UsageText(commands);
  return kExitUsage;
}

}  // namespace vantrel::rookdb
