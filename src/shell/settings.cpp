/*
 * Locates, reads and parses the settings file, then merges it with the command line's options.
 * ReadSettingsFile loads a bounded amount of text and hands it to ParseSettings, which cuts it
 * into lines and passes each key to Apply. Problems come back as text in the result's error, which
 * the caller has to look at. Combine and ChosenCollection take the file's and the command line's
 * settings separately, because which of the two wins depends on the setting.
 */
#include "shell/settings.h"

#include <cerrno>
#include <fstream>
#include <system_error>

#include "base/file_lookup.h"
#include "base/terminal_text.h"
#include "base/utf8.h"
#include "cardfile/collection_file.h"

namespace vantrel {
namespace fs = std::filesystem;
namespace {

// A settings file is a few lines; anything larger is not one.
constexpr std::size_t kMostSettingsBytes = std::size_t{64} * 1024;

// Carriage return counts as a blank, so lines ending in CR LF parse like those ending in LF.
std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// The line without its comment: from a "#" at its start or after a blank.
std::string_view WithoutComment(std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    // A "#" inside a word stays: "/a#b" is kept whole, while "/a #b" is cut to "/a ".
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t'))
      return line.substr(0, i);
  }
  return line;
}

// Why `key` (with `value`, which has `hasValue`) is not a setting; empty
// when it is, and `settings` then holds it.
std::string Apply(std::string_view key, bool hasValue, std::string_view value,
                  std::string_view home, Settings& settings) {
  bool* flag = key == "quiet"           ? &settings.quiet
               : key == "mono"          ? &settings.mono
               : key == "no-mouse"      ? &settings.noMouse
               : key == "no-collection" ? &settings.noCollection
                                        : nullptr;
  if (flag) {
    // "quiet =" is refused too: the equals sign alone sets hasValue.
    if (hasValue) return std::string(key) + " takes no value";
    *flag = true;
    return {};
  }
  std::optional<std::string>* slot = key == "data"         ? &settings.data
                                     : key == "printer"    ? &settings.printer
                                     : key == "collection" ? &settings.collection
                                                           : nullptr;
  if (!slot) return "unknown setting \"" + TerminalSafe(key) + "\"";
  // Catches both a bare "data" and "data =".
  if (value.empty()) return std::string(key) + " needs a value (" + std::string(key) + " = ...)";
  std::string given(value);
  // With home "/home/u", "~/cards" becomes "/home/u/cards"; substr(1) keeps the slash. A lone "~"
  // or "~name/" is stored as written.
  if (given.starts_with("~/") && !home.empty()) given = std::string(home) + given.substr(1);
  *slot = std::move(given);
  return {};
}

}  // namespace

std::optional<fs::path> SettingsPath(const char* xdgConfigHome, const char* home) {
  // A relative XDG_CONFIG_HOME is passed over, and the home folder is tried next.
  if (xdgConfigHome && *xdgConfigHome && fs::path(xdgConfigHome).is_absolute())
    return fs::path(xdgConfigHome) / "vantrel" / "vantrel.conf";
  if (home && *home) return fs::path(home) / ".config" / "vantrel" / "vantrel.conf";
  return std::nullopt;
}

SettingsFile ParseSettings(std::string_view text, std::string_view shownName,
                           std::string_view home) {
  SettingsFile file;
  file.found = true;
  // Left in place, the mark would become part of the first key and make it unknown.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  int number = 0;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view raw = text.substr(0, end);
    // The last line may lack its newline. npos + 1 would wrap to 0, remove nothing and loop
    // forever.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Blank and comment lines count too, so the number in an error matches the line in the file.
    ++number;
    const std::string_view line = Trimmed(WithoutComment(raw));
    if (line.empty()) continue;
    // Only the first "=" splits: "data = a=b" gives the value "a=b".
    const auto equals = line.find('=');
    const std::string_view key = Trimmed(line.substr(0, equals));
    const bool hasValue = equals != std::string_view::npos;
    const std::string_view value = hasValue ? Trimmed(line.substr(equals + 1)) : std::string_view{};
    const std::string why = Apply(key, hasValue, value, home, file.settings);
    // The first bad line ends the parse; settings from the lines above it stay in the result.
    if (!why.empty()) {
      file.error = TerminalSafe(shownName) + ":" + std::to_string(number) + ": " + why;
      return file;
    }
  }
  return file;
}

SettingsFile ReadSettingsFile(const fs::path& path, std::string_view home) {
  SettingsFile file;
  const std::string shown = TerminalSafe(path.string());
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  // Tested before ec, which may be set for a missing file as well; having no settings file is not
  // an error.
  if (status.type() == fs::file_type::not_found) return file;
  file.found = true;
  if (ec) {
    file.error = "cannot read " + shown + ": " + ec.message();
    return file;
  }
  // Checked before opening, since opening a pipe could block. The status follows links, so a link
  // to a plain file passes.
  if (!fs::is_regular_file(status)) {
    file.error = "cannot read " + shown + ": it is not a plain file";
    return file;
  }
  // The stream reports only that opening failed; clearing errno keeps an older error from being
  // given as the reason.
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    file.error = "cannot read " + shown + ": " + ReasonText(errno);
    return file;
  }
  // The one extra byte tells a file of exactly 65536 bytes, which is accepted, from a longer one.
  std::string text(kMostSettingsBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  // A file shorter than the buffer sets the fail and end bits, so only bad() means a read error
  // here.
  if (in.bad()) {
    file.error = "cannot read " + shown;
    return file;
  }
  if (text.size() > kMostSettingsBytes) {
    file.error = "cannot read " + shown + ": longer than a settings file can be";
    return file;
  }
  // The path goes in raw because ParseSettings makes the name terminal-safe itself.
  return ParseSettings(text, path.string(), home);
}

// The environment plays no part here; ChosenCollection weighs it.
Settings Combine(const Settings& file, const Settings& commandLine) {
  Settings combined = file;
  // Flags are or-ed, so the command line can turn one on but not off.
  combined.quiet = file.quiet || commandLine.quiet;
  combined.mono = file.mono || commandLine.mono;
  combined.noMouse = file.noMouse || commandLine.noMouse;
  if (commandLine.data) combined.data = commandLine.data;
  if (commandLine.printer) combined.printer = commandLine.printer;
  if (commandLine.collection) combined.collection = commandLine.collection;
  // A file named on the command line turns on what the settings turned off.
  combined.noCollection =
      commandLine.noCollection || (file.noCollection && !commandLine.collection);
  return combined;
}

std::optional<fs::path> ChosenCollection(const Settings& file, const Settings& commandLine,
                                         const char* environment, const char* xdgDataHome,
                                         const char* home) {
  // The command line wins, then the environment, then the settings file:
  // each one's file turns on what a weaker one turned off.
  if (commandLine.noCollection) return std::nullopt;
  std::optional<std::string> named = commandLine.collection;
  if (!named && environment != nullptr && *environment != '\0') named = environment;
  // Reached with a name from the environment, this test is skipped, so the file's no-collection
  // gives way.
  if (!named && file.noCollection) return std::nullopt;
  if (!named) named = file.collection;
  // The collection is on from the first run: the first mark makes the file.
  return CollectionPath(named, xdgDataHome, home);
}

}  // namespace vantrel
