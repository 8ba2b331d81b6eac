#pragma once
// ncursesw, loaded when the full screen first starts instead of when the
// program starts, so that a look-up from the shell (vantrel --find) loads
// neither it nor the terminfo library it needs. The host calls the
// library's functions by their own names, which curses_library.cpp defines;
// the library's variables, which the program cannot link to, are read
// through the functions here.

#include <curses.h>

#include <optional>
#include <string>

namespace vantrel::curses {

// Why the library cannot be loaded; nothing when it is.
std::optional<std::string> LoadFailure();

WINDOW* StandardScreen();  // stdscr
WINDOW* CurrentScreen();   // curscr
int Colours();             // COLORS
int ColourPairs();         // COLOR_PAIRS
int Lines();               // LINES
int Columns();             // COLS
// The line-drawing character `c` of the terminal's alternate set, as
// NCURSES_ACS(c) gives it.
chtype AlternateCharacter(unsigned char c);

}  // namespace vantrel::curses
