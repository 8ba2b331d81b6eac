/*
 * Saves and restores terminal settings, opens streams on duplicated descriptors and ends curses
 * screens.
 */
#include "terminal/terminal_handles.h"

#include <fcntl.h>
#include <unistd.h>

#include <curses.h>

namespace vantrel {

SavedTerminalSettings::SavedTerminalSettings(int fd)
    : fd_(fd), saved_(tcgetattr(fd, &settings_) == 0) {}

SavedTerminalSettings::~SavedTerminalSettings() {
  if (restore_) tcsetattr(fd_, TCSANOW, &settings_);
}

StdioStream StreamOnCopy(int fd, const char* mode) {
  const int copy = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (copy < 0) return nullptr;
  StdioStream stream(fdopen(copy, mode));
  // A failed fdopen leaves the copy open and unowned.
  if (!stream) close(copy);
  return stream;
}

void EndScreen::operator()(screen* s) const {
  // endwin acts on the current screen, so s must be selected first.
  set_term(s);
  endwin();
  delscreen(s);
}

}  // namespace vantrel
