#pragma once
// What the terminal host takes when it takes the terminal over, each piece
// given back by its own destructor, so that every way out of the host's
// constructor and destructor gives back exactly what was taken.

#include <termios.h>

#include <cstdio>
#include <memory>

struct screen;  // ncurses' SCREEN

namespace vantrel {

// The settings of a terminal from before the program changed them.
class SavedTerminalSettings {
 public:
  // Reads the settings of the terminal on `fd`; Saved() says whether it could.
  explicit SavedTerminalSettings(int fd);
  // Puts the settings back (TCSANOW) once RestoreOnDestruction() asked for it.
  ~SavedTerminalSettings();
  SavedTerminalSettings(const SavedTerminalSettings&) = delete;
  SavedTerminalSettings& operator=(const SavedTerminalSettings&) = delete;

  bool Saved() const { return saved_; }
  const termios& Settings() const { return settings_; }
  // To be called once the settings were changed. Before, there is nothing to
  // put back, and a tcsetattr would stop a program in the background (SIGTTOU).
  void RestoreOnDestruction() { restore_ = true; }

 private:
  int fd_;
  termios settings_{};
  bool saved_;
  bool restore_ = false;
};

struct CloseStream {
  void operator()(std::FILE* stream) const { std::fclose(stream); }
};
using StdioStream = std::unique_ptr<std::FILE, CloseStream>;

// A stream on a close-on-exec copy of `fd`, so that closing the stream leaves
// `fd` open; null when the copy or the stream cannot be made.
StdioStream StreamOnCopy(int fd, const char* mode);

// Ends the screen: makes it the current one, leaves curses mode (endwin) and
// frees it.
struct EndScreen {
  void operator()(screen* s) const;
};
using CursesScreen = std::unique_ptr<screen, EndScreen>;

}  // namespace vantrel
