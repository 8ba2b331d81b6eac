// Vantrel on the terminal: the program runs on the ncursesw host, reads its
// card database from the folder the command line, the environment or the
// installation gives, and prints through the host's printers.

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "base/file_io.h"
#include "base/standard_output.h"
#include "base/terminal_text.h"
#include "cardfile/collection_file.h"
#include "cardfile/data_folder.h"
#include "printers/host_printers.h"
#include "shell/collection_import.h"
#include "shell/command_line.h"
#include "shell/lookups.h"
#include "shell/program.h"
#include "shell/settings.h"
#include "terminal/terminal_host.h"

namespace {

// Prints what --help or --version shows; a write that fails, there or when
// stdout is closed, is said on one line and ends with status 1.
int PrintText(const std::string& text) {
  vantrel::DescriptorOutput out(STDOUT_FILENO);
  out << text;
  if (const auto why = out.Close()) {
    vantrel::WriteAll(STDERR_FILENO, "vantrel: cannot write the standard output: " + *why + "\n");
    return 1;
  }
  return 0;
}

// A look-up or an import, on standard output; the terminal is never
// touched. A reader that goes away (a pipe into head) ends the program
// quietly by SIGPIPE.
int Look(const vantrel::CommandLine& line, const std::filesystem::path& folder,
         const std::optional<std::filesystem::path>& collection) {
  // Even where the parent left SIGPIPE ignored.
  std::signal(SIGPIPE, SIG_DFL);
  vantrel::DescriptorOutput out(STDOUT_FILENO);
  std::ostringstream err;
  const int status = line.import ? vantrel::RunImport({line.import->file, line.import->dryRun},
                                                      folder, out, err, collection)
                                 : vantrel::RunLookup(*line.lookup, folder, out, err, collection);
  vantrel::WriteAll(STDERR_FILENO, err.str());
  if (const auto why = out.Close()) {
    vantrel::WriteAll(STDERR_FILENO, "vantrel: cannot write the standard output: " + *why + "\n");
    return 1;
  }
  return status;
}

// What --help says of the settings file.
std::string SettingsLine(const std::optional<std::filesystem::path>& path,
                         const vantrel::SettingsFile& file) {
  if (!path) return "settings: none (neither XDG_CONFIG_HOME nor HOME is set)\n";
  const std::string shown = vantrel::TerminalSafe(path->string());
  if (!file.error.empty()) return "settings: " + file.error + "\n";
  return "settings: " + shown + (file.found ? " (read)\n" : " (not there)\n");
}

// What --help says of the collection file.
std::string CollectionLine(const std::optional<std::filesystem::path>& chosen,
                           const vantrel::Settings& settings) {
  std::error_code ec;
  if (chosen) {
    const bool there = std::filesystem::exists(*chosen, ec);
    const bool link = std::filesystem::is_symlink(std::filesystem::symlink_status(*chosen, ec));
    return "collection: " + vantrel::TerminalSafe(chosen->string()) +
           (there  ? " (marking on)\n"
            : link ? " (a link to a file that is not there: marking off)\n"
                   : " (not made yet)\n");
  }
  if (settings.noCollection) return "collection: off (no-collection)\n";
  return "collection: off (neither XDG_DATA_HOME nor HOME is set)\n";
}

// What the terminal host is to do of the user's settings; NO_COLOR, set and
// not empty, asks for no colour as --mono does.
vantrel::TerminalChoices TerminalChoicesOf(const vantrel::Settings& settings) {
  const char* noColour = std::getenv("NO_COLOR");
  return {
      .monochrome = settings.mono || (noColour != nullptr && *noColour != '\0'),
      .quiet = settings.quiet,
      .mouse = !settings.noMouse,
  };
}

int Run(int argc, char** argv) {
  const vantrel::CommandLine line =
      vantrel::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (!line.error.empty()) {
    vantrel::WriteAll(STDERR_FILENO,
                      "vantrel: " + line.error + "\n" + std::string(vantrel::kTryHelpLine));
    return 2;
  }
  if (line.version) return PrintText(vantrel::VersionText());
  const char* home = std::getenv("HOME");
  const std::optional<std::filesystem::path> settingsPath =
      vantrel::SettingsPath(std::getenv("XDG_CONFIG_HOME"), home);
  const vantrel::SettingsFile file =
      settingsPath ? vantrel::ReadSettingsFile(*settingsPath, home ? home : "")
                   : vantrel::SettingsFile{};
  // --help still answers, and names the fault.
  if (!file.error.empty() && !line.help) {
    vantrel::WriteAll(STDERR_FILENO, "vantrel: " + file.error + "\n");
    return 2;
  }
  const vantrel::Settings settings = vantrel::Combine(file.settings, line.settings);
  vantrel::DataFolderSources sources = vantrel::StandardDataFolderSources();
  sources.option = line.settings.data;
  sources.settings = file.settings.data;
  const std::optional<std::filesystem::path> installed = sources.installed;
  const vantrel::DataFolder folder = vantrel::ChooseDataFolder(sources);
  const std::optional<std::filesystem::path> collection =
      vantrel::ChosenCollection(file.settings, line.settings, std::getenv("VANTREL_COLLECTION"),
                                std::getenv("XDG_DATA_HOME"), home);
  if (line.help) {
    std::error_code ec;
    std::filesystem::path shown = std::filesystem::absolute(folder.path, ec);
    shown = (ec ? folder.path : shown).lexically_normal();
    if (!shown.has_filename() && shown.has_relative_path()) shown = shown.parent_path();
    return PrintText(vantrel::UsageText() + "\ncard database: " +
                     vantrel::TerminalSafe(shown.string()) + " (" + folder.from + ")\n" +
                     SettingsLine(settingsPath, file) + CollectionLine(collection, settings));
  }
  if (line.lookup || line.import) return Look(line, folder.path, collection);
  vantrel::PrinterSetup printers;
  printers.named = settings.printer;
  return vantrel::RunInTerminal(
      [&folder, &installed, &collection](vantrel::Platform& platform) {
        return vantrel::RunProgram(platform, folder.path, installed, collection);
      },
      std::make_unique<vantrel::HostPrinters>(printers), TerminalChoicesOf(settings));
}

}  // namespace

// What fails before or after the terminal is taken is said on one line too;
// RunInTerminal catches what fails while the screen is up.
int main(int argc, char** argv) {
  vantrel::HoldStandardDescriptors();
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    vantrel::WriteAll(STDERR_FILENO, vantrel::kOutOfMemoryLine);
  } catch (const std::exception& e) {
    const std::string line =
        vantrel::TerminalSafe(std::string("vantrel: stopped by an unexpected error: ") + e.what());
    vantrel::WriteAll(STDERR_FILENO, line + "\n");
  }
  return 1;
}
