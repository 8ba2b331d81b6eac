// The functions of ncursesw the host calls, defined here under the library's
// own names and declarations (so the compiler checks each against the
// header); each calls the library's own, which is loaded at the first call.
// Without the library each answers as the library does when it fails (ERR,
// or no screen), and newterm gives no screen, which the host reports.

#include "terminal/curses_library.h"

#include <dlfcn.h>

namespace {

constexpr const char* kLibraryName = "libncursesw.so.6";

struct Loaded {
  void* handle = nullptr;
  std::string failure;
};

const Loaded& Library() {
  static const Loaded kLoaded = [] {
    Loaded loaded;
    loaded.handle = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (loaded.handle == nullptr) {
      const char* why = dlerror();
      loaded.failure = why != nullptr ? why : kLibraryName;
    }
    return loaded;
  }();
  return kLoaded;
}

// The library's own `name`, of the type of our definition of it, or of the
// variable it names.
template <typename Object>
Object* Find(const char* name) {
  void* const library = Library().handle;
  return library ? reinterpret_cast<Object*>(dlsym(library, name)) : nullptr;
}

template <typename Value>
Value Read(Value* variable, Value otherwise) {
  return variable ? *variable : otherwise;
}

}  // namespace

namespace vantrel::curses {

std::optional<std::string> LoadFailure() {
  if (Library().handle != nullptr) return std::nullopt;
  return Library().failure;
}

WINDOW* StandardScreen() {
  static auto* const kVariable = Find<WINDOW*>("stdscr");
  return Read<WINDOW*>(kVariable, nullptr);
}

WINDOW* CurrentScreen() {
  static auto* const kVariable = Find<WINDOW*>("curscr");
  return Read<WINDOW*>(kVariable, nullptr);
}

int Colours() {
  static auto* const kVariable = Find<int>("COLORS");
  return Read(kVariable, 0);
}

int ColourPairs() {
  static auto* const kVariable = Find<int>("COLOR_PAIRS");
  return Read(kVariable, 0);
}

int Lines() {
  static auto* const kVariable = Find<int>("LINES");
  return Read(kVariable, 0);
}

int Columns() {
  static auto* const kVariable = Find<int>("COLS");
  return Read(kVariable, 0);
}

chtype AlternateCharacter(unsigned char c) {
  static auto* const kMap = Find<chtype>("acs_map");
  return kMap ? kMap[c] : static_cast<chtype>(c);
}

}  // namespace vantrel::curses

// NOLINTBEGIN(readability-identifier-naming): ncursesw's names.

SCREEN* newterm(const char* type, FILE* out, FILE* in) {
  static auto* const kReal = Find<decltype(newterm)>("newterm");
  return kReal ? kReal(type, out, in) : nullptr;
}

SCREEN* set_term(SCREEN* screen) {
  static auto* const kReal = Find<decltype(set_term)>("set_term");
  return kReal ? kReal(screen) : nullptr;
}

void delscreen(SCREEN* screen) {
  static auto* const kReal = Find<decltype(delscreen)>("delscreen");
  if (kReal) kReal(screen);
}

int endwin() {
  static auto* const kReal = Find<decltype(endwin)>("endwin");
  return kReal ? kReal() : ERR;
}

int raw() {
  static auto* const kReal = Find<decltype(raw)>("raw");
  return kReal ? kReal() : ERR;
}

int noecho() {
  static auto* const kReal = Find<decltype(noecho)>("noecho");
  return kReal ? kReal() : ERR;
}

int nonl() {
  static auto* const kReal = Find<decltype(nonl)>("nonl");
  return kReal ? kReal() : ERR;
}

int intrflush(WINDOW* window, bool on) {
  static auto* const kReal = Find<decltype(intrflush)>("intrflush");
  return kReal ? kReal(window, on) : ERR;
}

int keypad(WINDOW* window, bool on) {
  static auto* const kReal = Find<decltype(keypad)>("keypad");
  return kReal ? kReal(window, on) : ERR;
}

int nodelay(WINDOW* window, bool on) {
  static auto* const kReal = Find<decltype(nodelay)>("nodelay");
  return kReal ? kReal(window, on) : ERR;
}

int meta(WINDOW* window, bool on) {
  static auto* const kReal = Find<decltype(meta)>("meta");
  return kReal ? kReal(window, on) : ERR;
}

int leaveok(WINDOW* window, bool on) {
  static auto* const kReal = Find<decltype(leaveok)>("leaveok");
  return kReal ? kReal(window, on) : ERR;
}

int clearok(WINDOW* window, bool on) {
  static auto* const kReal = Find<decltype(clearok)>("clearok");
  return kReal ? kReal(window, on) : ERR;
}

int set_escdelay(int ms) {
  static auto* const kReal = Find<decltype(set_escdelay)>("set_escdelay");
  return kReal ? kReal(ms) : ERR;
}

int curs_set(int visibility) {
  static auto* const kReal = Find<decltype(curs_set)>("curs_set");
  return kReal ? kReal(visibility) : ERR;
}

int beep() {
  static auto* const kReal = Find<decltype(beep)>("beep");
  return kReal ? kReal() : ERR;
}

bool has_colors() {
  static auto* const kReal = Find<decltype(has_colors)>("has_colors");
  return kReal ? kReal() : FALSE;
}

int start_color() {
  static auto* const kReal = Find<decltype(start_color)>("start_color");
  return kReal ? kReal() : ERR;
}

int init_pair(NCURSES_PAIRS_T pair, NCURSES_COLOR_T foreground, NCURSES_COLOR_T background) {
  static auto* const kReal = Find<decltype(init_pair)>("init_pair");
  return kReal ? kReal(pair, foreground, background) : ERR;
}

int assume_default_colors(int foreground, int background) {
  static auto* const kReal = Find<decltype(assume_default_colors)>("assume_default_colors");
  return kReal ? kReal(foreground, background) : ERR;
}

int use_default_colors() {
  static auto* const kReal = Find<decltype(use_default_colors)>("use_default_colors");
  return kReal ? kReal() : ERR;
}

char* termname() {
  static auto* const kReal = Find<decltype(termname)>("termname");
  static char none[] = "";
  return kReal ? kReal() : none;
}

char* tigetstr(const char* name) {
  static auto* const kReal = Find<decltype(tigetstr)>("tigetstr");
  return kReal ? kReal(name) : nullptr;
}

int key_defined(const char* sequence) {
  static auto* const kReal = Find<decltype(key_defined)>("key_defined");
  return kReal ? kReal(sequence) : 0;
}

NCURSES_CONST char* keyname(int code) {
  static auto* const kReal = Find<decltype(keyname)>("keyname");
  return kReal ? kReal(code) : nullptr;
}

int reset_prog_mode() {
  static auto* const kReal = Find<decltype(reset_prog_mode)>("reset_prog_mode");
  return kReal ? kReal() : ERR;
}

int resize_term(int lines, int columns) {
  static auto* const kReal = Find<decltype(resize_term)>("resize_term");
  return kReal ? kReal(lines, columns) : ERR;
}

int doupdate() {
  static auto* const kReal = Find<decltype(doupdate)>("doupdate");
  return kReal ? kReal() : ERR;
}

int wnoutrefresh(WINDOW* window) {
  static auto* const kReal = Find<decltype(wnoutrefresh)>("wnoutrefresh");
  return kReal ? kReal(window) : ERR;
}

int werase(WINDOW* window) {
  static auto* const kReal = Find<decltype(werase)>("werase");
  return kReal ? kReal(window) : ERR;
}

int wmove(WINDOW* window, int row, int column) {
  static auto* const kReal = Find<decltype(wmove)>("wmove");
  return kReal ? kReal(window, row, column) : ERR;
}

int waddch(WINDOW* window, const chtype ch) {
  static auto* const kReal = Find<decltype(waddch)>("waddch");
  return kReal ? kReal(window, ch) : ERR;
}

int waddnstr(WINDOW* window, const char* text, int length) {
  static auto* const kReal = Find<decltype(waddnstr)>("waddnstr");
  return kReal ? kReal(window, text, length) : ERR;
}

int wadd_wch(WINDOW* window, const cchar_t* cell) {
  static auto* const kReal = Find<decltype(wadd_wch)>("wadd_wch");
  return kReal ? kReal(window, cell) : ERR;
}

int setcchar(cchar_t* cell, const wchar_t* text, const attr_t attributes, NCURSES_PAIRS_T pair,
             const void* options) {
  static auto* const kReal = Find<decltype(setcchar)>("setcchar");
  return kReal ? kReal(cell, text, attributes, pair, options) : ERR;
}

int wgetch(WINDOW* window) {
  static auto* const kReal = Find<decltype(wgetch)>("wgetch");
  return kReal ? kReal(window) : ERR;
}

int wget_wch(WINDOW* window, wint_t* value) {
  static auto* const kReal = Find<decltype(wget_wch)>("wget_wch");
  return kReal ? kReal(window, value) : ERR;
}

// NOLINTEND(readability-identifier-naming)
