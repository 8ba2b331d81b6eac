#include "terminal/terminal_platform.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <optional>
#include <variant>
#include <vector>

#include "base/cp437.h"
#include "base/file_io.h"
#include "base/terminal_text.h"
#include "terminal/curses_library.h"
#include "terminal/size_notice.h"
#include "terminal/terminal_glyphs.h"
#include "terminal/terminal_keys.h"
#include "terminal/terminal_signals.h"

// ncurses keeps its terminal descriptions and a few tables until the process
// ends; that is by design, not a leak of ours.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libncursesw.so\nleak:libtinfo.so\n";
}
#endif

namespace vantrel {
namespace {

static_assert(sizeof(chtype) == sizeof(unsigned int));

// A burst of tones rings the bell once.
constexpr double kBellGap = 0.25;
// How long an Esc at the end of a burst of input waits for the rest of a
// key's sequence, unless the user's ESCDELAY says otherwise.
constexpr int kEscDelayMs = 25;
const Key kCtrlZ = Key::Char(26);
const Key kCtrlC = Key::Char(3);

double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// tigetstr's answer is a string, or null (absent) or (char*)-1 (no string
// capability).
bool IsString(const char* value) {
  return value != nullptr && reinterpret_cast<std::intptr_t>(value) != -1;
}

// A capability's bytes as the terminal takes them: terminfo's padding
// notation ($<5>, $<2*/>) is for tputs to turn into delays, and written as
// it stands it would show as text.
std::string CapabilityBytes(const char* name) {
  const char* value = tigetstr(name);
  if (!IsString(value)) return {};
  std::string bytes;
  for (const char* p = value; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = std::strchr(p + 2, '>');
      if (end != nullptr) {
        p = end;
        continue;
      }
    }
    bytes += *p;
  }
  return bytes;
}

void AppendCapability(std::string& out, const char* name) { out += CapabilityBytes(name); }

// ESCDELAY in milliseconds when it is set to a whole number, not negative.
std::optional<int> EscDelayFromEnvironment() {
  const char* text = std::getenv("ESCDELAY");
  if (text == nullptr) return std::nullopt;
  const char* end = text + std::strlen(text);
  int value = 0;
  const auto [stop, error] = std::from_chars(text, end, value);
  if (error != std::errc() || stop != end || text == end || value < 0) return std::nullopt;
  return value;
}

}  // namespace

TerminalPlatform::TerminalPlatform(const Options& options)
    : inputFd_(options.inputFd),
      outputFd_(options.outputFd),
      escDelayMs_(EscDelayFromEnvironment().value_or(kEscDelayMs)),
      choices_(options.choices),
      printer_(new NoPrinter),
      // ncurses keeps the terminal settings of the output side; so do we.
      settings_(options.outputFd) {
  // What each step takes, its handle gives back if a later step throws.
  OpenScreen(options.terminalType);
  SetInputModes();
  ChooseColours();
  // Without an alternate screen to leave, the program's last screen would
  // stay on the terminal around the shell's prompt: it is cleared instead.
  if (!IsString(tigetstr("rmcup"))) clearOnExit_ = CapabilityBytes("clear");
  ChooseGlyphs();
  mouse_ = choices_.mouse && IsString(tigetstr("kmous"));
  if (mouse_) WriteRaw(kMouseOn);
  SignalRelay::ArmTerminalRestore(outputFd_, settings_.Settings(), ResetBytes());
}

void TerminalPlatform::OpenScreen(const std::string& terminalType) {
  if (!settings_.Saved()) throw TerminalError("vantrel: cannot read the terminal's settings");
  out_ = StreamOnCopy(outputFd_, "w");
  in_ = StreamOnCopy(inputFd_, "r");
  if (!out_ || !in_) throw TerminalError("vantrel: cannot open the terminal");
  if (const auto failure = curses::LoadFailure())
    throw TerminalError("vantrel: cannot use the terminal: " + TerminalSafe(*failure));
  const char* type = terminalType.empty() ? std::getenv("TERM") : terminalType.c_str();
  if (type == nullptr || *type == '\0') {
    throw TerminalError("vantrel: the terminal type is unknown: TERM is not set");
  }
  screen_.reset(newterm(type, out_.get(), in_.get()));
  if (!screen_) {
    throw TerminalError("vantrel: cannot use the terminal type \"" + TerminalSafe(type) + "\"");
  }
  // newterm has changed the settings (no canonical input, no echo).
  settings_.RestoreOnDestruction();
  set_term(screen_.get());
  const char* cup = tigetstr("cup");
  if (!IsString(cup)) {
    // A terminal that cannot place the cursor cannot show a screen.
    throw TerminalError("vantrel: the terminal type \"" + TerminalSafe(termname()) +
                        "\" cannot place the cursor");
  }
}

void TerminalPlatform::SetInputModes() {
  raw();
  noecho();
  nonl();
  intrflush(curses::StandardScreen(), FALSE);
  keypad(curses::StandardScreen(), TRUE);
  nodelay(curses::StandardScreen(), TRUE);
  meta(curses::StandardScreen(), TRUE);
  // ncurses takes what has arrived and waits for nothing more, so that what
  // the terminal sent at once can be told from what was typed after; the
  // wait for the rest of a key's sequence is the host's own.
  set_escdelay(0);
  leaveok(curses::StandardScreen(), TRUE);
  curs_set(0);
  cursorState_ = 0;
}

void TerminalPlatform::ChooseColours() {
  // Without start_color curses sends no colour at all, not even the
  // terminal's default colours at the end.
  hasColours_ = has_colors() && !choices_.monochrome;
  if (hasColours_) {
    start_color();
    depth_ = ClassifyColours(true, curses::Colours(), curses::ColourPairs());
    maxPairs_ = curses::ColourPairs();
  }
  for (int a = 0; a < 256; ++a)
    styles_[static_cast<std::size_t>(a)] = StyleFor(static_cast<std::uint8_t>(a), depth_);
  // Eight colours give 64 combinations and most such terminals 64 pairs, so
  // pair 0 must carry one of them: light grey on black, the PC's normal text.
  // With more pairs, pair 0 stays the terminal's own colours, which keeps the
  // reset at the end of each update short and leaves the terminal's own
  // background around the screen in a larger terminal.
  pairZeroTaken_ = depth_ == ColourDepth::k8 && maxPairs_ <= 64;
  if (pairZeroTaken_) {
    assume_default_colors(styles_[0x07].foreground, styles_[0x07].background);
  } else if (hasColours_) {
    use_default_colors();
  }
}

void TerminalPlatform::ChooseGlyphs() {
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  linuxConsole_ = std::strncmp(termname(), "linux", 5) == 0;
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    const char32_t glyph = Cp437ToUnicode(byte);
    // A glyph the terminal would not show one column wide gets its stand-in.
    const bool single = wcwidth(static_cast<wchar_t>(glyph)) == 1;
    wideGlyphs_[byte] =
        single ? static_cast<wchar_t>(glyph) : static_cast<wchar_t>(Cp437ToAscii(byte));
    const NarrowGlyph narrow = NarrowGlyphFor(byte);
    narrowGlyphs_[byte] = narrow.acs
                              ? curses::AlternateCharacter(static_cast<unsigned char>(narrow.acs))
                              : static_cast<unsigned char>(narrow.ascii);
  }
}

TerminalPlatform::~TerminalPlatform() {
  // From here on the terminal is given back here, not by a fatal signal.
  SignalRelay::DisarmTerminalRestore();
  set_term(screen_.get());
  if (linuxConsole_ && toned_) WriteRaw("\033[10]\033[11]");  // the console's own bell again
  curs_set(1);
  if (mouse_) WriteRaw(kMouseOff);
  // The screen ends here, so that a clear can follow what endwin sends;
  // then the handles close the streams and put the settings back.
  screen_.reset();
  if (!clearOnExit_.empty()) WriteRaw(clearOnExit_);
}

std::string TerminalPlatform::ResetBytes() const {
  std::string bytes = mouse_ ? std::string(kMouseOff) : std::string();
  AppendCapability(bytes, "sgr0");
  AppendCapability(bytes, "cnorm");
  AppendCapability(bytes, "rmkx");
  AppendCapability(bytes, "rmcup");
  return bytes + clearOnExit_;
}

void TerminalPlatform::Attach(const DisplayMemory& display) {
  display_ = &display;
  repaint_ = true;
}

bool TerminalPlatform::UpdateSize() {
  int columns = curses::Columns(), rows = curses::Lines();
  winsize size{};
  if (ioctl(outputFd_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    columns = size.ws_col;
    rows = size.ws_row;
  }
  if (columns == columns_ && rows == rows_) return false;
  columns_ = columns;
  rows_ = rows;
  resize_term(rows, columns);
  fits_ = FitsScreen(columns, rows);
  // The screen in the middle, an odd column or row to spare going right or
  // down; on 24 rows its last row is left off.
  rowsShown_ = std::min(rows, kRows);
  top_ = std::max(rows - kRows, 0) / 2;
  left_ = std::max(columns - kColumns, 0) / 2;
  // What the terminal shows after a resize is anyone's guess: draw it all.
  werase(curses::StandardScreen());
  clearok(curses::CurrentScreen(), TRUE);
  repaint_ = true;
  return true;
}

void TerminalPlatform::Present() {
  set_term(screen_.get());
  const bool resized = UpdateSize();
  if (!fits_) {
    if (resized) DrawNotice();
    return;
  }
  if (display_ != nullptr) {
    const auto& bytes = display_->bytes;
    const int shownBytes = rowsShown_ * kColumns * 2;
    for (int i = 0; i < shownBytes; i += 2) {
      if (repaint_ || bytes[i] != shown_[i] || bytes[i + 1] != shown_[i + 1]) {
        DrawCell(i / 2 / kColumns, i / 2 % kColumns, bytes[i], bytes[i + 1]);
      }
    }
    shown_ = bytes;
    repaint_ = false;
    const bool visible = display_->cursorVisible && display_->cursorRow >= 1 &&
                         display_->cursorRow <= rowsShown_ && display_->cursorColumn >= 1 &&
                         display_->cursorColumn <= kColumns;
    leaveok(curses::StandardScreen(), visible ? FALSE : TRUE);
    if (visible) {
      wmove(curses::StandardScreen(), top_ + display_->cursorRow - 1,
            left_ + display_->cursorColumn - 1);
    }
    if (cursorState_ != (visible ? 1 : 0)) {
      curs_set(visible ? 1 : 0);
      cursorState_ = visible ? 1 : 0;
    }
  }
  wnoutrefresh(curses::StandardScreen());
  doupdate();
}

void TerminalPlatform::DrawNotice() {
  werase(curses::StandardScreen());
  const std::vector<std::string> lines = SizeNotice(columns_, rows_);
  const int top = std::max(0, (rows_ - static_cast<int>(lines.size())) / 2);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int left = std::max(0, (columns_ - static_cast<int>(lines[i].size())) / 2);
    mvwaddnstr(curses::StandardScreen(), top + static_cast<int>(i), left, lines[i].c_str(),
               columns_);
  }
  leaveok(curses::StandardScreen(), TRUE);
  curs_set(0);
  cursorState_ = 0;
  wnoutrefresh(curses::StandardScreen());
  doupdate();
}

short TerminalPlatform::PairFor(int foreground, int background) {
  if (!hasColours_ || depth_ == ColourDepth::kMonochrome) return 0;
  if (pairZeroTaken_ && foreground == styles_[0x07].foreground &&
      background == styles_[0x07].background) {
    return 0;
  }
  const int key = foreground << 8 | background;
  auto it = pairs_.find(key);
  if (it != pairs_.end()) return it->second;
  if (nextPair_ >= maxPairs_) return 0;
  const short pair = nextPair_++;
  init_pair(pair, static_cast<short>(foreground), static_cast<short>(background));
  pairs_.emplace(key, pair);
  return pair;
}

void TerminalPlatform::DrawCell(int row, int column, std::uint8_t ch, std::uint8_t attr) {
  const CellStyle& style = styles_[attr];
  attr_t video = A_NORMAL;
  if (style.bold) video |= A_BOLD;
  if (style.blink) video |= A_BLINK;
  if (style.reverse) video |= A_REVERSE;
  if (style.underline) video |= A_UNDERLINE;
  const short pair = PairFor(style.foreground, style.background);
  if (utf8_) {
    const wchar_t text[2] = {wideGlyphs_[ch], 0};
    cchar_t cell;
    setcchar(&cell, text, video, pair, nullptr);
    mvwadd_wch(curses::StandardScreen(), top_ + row, left_ + column, &cell);
  } else {
    mvwaddch(curses::StandardScreen(), top_ + row, left_ + column,
             narrowGlyphs_[ch] | video | COLOR_PAIR(pair));
  }
}

void TerminalPlatform::CheckSignals() {
  if (const int sig = SignalRelay::Termination()) throw TerminalClosed{sig};
  if (SignalRelay::TakeStopRequest()) Suspend();
  // Continued after a stop from outside (SIGSTOP): while the process stood,
  // the shell had the terminal and may have changed it.
  if (SignalRelay::TakeContinued()) {
    GiveTerminalBack();
    TakeTerminalAgain();
  }
  if (SignalRelay::TakeResize()) Present();
}

void TerminalPlatform::Suspend() {
  GiveTerminalBack();
  SignalRelay::StopProcessGroup();
  // Continued (or never stopped): that SIGCONT is answered here.
  SignalRelay::TakeContinued();
  TakeTerminalAgain();
}

void TerminalPlatform::GiveTerminalBack() {
  // From here the terminal is the shell's: a fatal signal has nothing to restore.
  SignalRelay::DisarmTerminalRestore();
  set_term(screen_.get());
  if (linuxConsole_ && toned_) WriteRaw("\033[10]\033[11]");  // the console's own bell
  toned_ = false;
  curs_set(1);
  if (mouse_) WriteRaw(kMouseOff);
  endwin();
  tcsetattr(outputFd_, TCSANOW, &settings_.Settings());
}

void TerminalPlatform::TakeTerminalAgain() {
  SignalRelay::ArmTerminalRestore(outputFd_, settings_.Settings(), ResetBytes());
  set_term(screen_.get());
  // The next update takes the terminal again (alternate screen, keypad,
  // cursor); the program's modes come back at once, so no key is read in
  // the shell's.
  reset_prog_mode();
  if (mouse_) WriteRaw(kMouseOn);
  cursorState_ = -1;
  // The size is taken anew, which draws the whole screen, or the notice.
  columns_ = rows_ = 0;
  Present();
}

void TerminalPlatform::ReadInput() {
  set_term(screen_.get());
  std::vector<Input> inputs;
  // A key cut short by the end of a burst, a lone Esc above all, waits for
  // the rest of its sequence.
  while (ReadBurst(inputs) && assembler_.Begun() && InputWithin(escDelayMs_)) {
    assembler_.Pause();
  }
  assembler_.Finish(inputs);
  for (const Input& input : inputs) {
    if (const MouseEvent* event = std::get_if<MouseEvent>(&input)) {
      if (const std::optional<MouseEvent> onScreen = OnScreen(*event)) inputs_.push_back(*onScreen);
      continue;
    }
    const Key key = std::get<Key>(input);
    // In raw mode Ctrl-Z comes as a character, not as SIGTSTP.
    if (key == kCtrlZ) {
      if (SignalRelay::CanStop()) Suspend();
      continue;
    }
    // Keys typed while the screen cannot be seen would act blind; only
    // those that leave are taken.
    if (!fits_) {
      LeaveAtNotice(key);
      continue;
    }
    inputs_.push_back(key);
  }
}

std::optional<MouseEvent> TerminalPlatform::OnScreen(MouseEvent event) const {
  // Reports the host did not ask for are not the user's to act on.
  if (!mouse_ || !fits_) return std::nullopt;
  event.row -= top_;
  event.column -= left_;
  if (event.row < 1 || event.row > rowsShown_ || event.column < 1 || event.column > kColumns) {
    return std::nullopt;
  }
  return event;
}

std::optional<Key> TerminalPlatform::TakeKey() {
  while (!inputs_.empty()) {
    const Input input = inputs_.front();
    inputs_.pop_front();
    if (const Key* key = std::get_if<Key>(&input)) return *key;
  }
  return std::nullopt;
}

void TerminalPlatform::LeaveAtNotice(const Key& key) {
  if (key == Key::Char('q') || key == Key::Char('Q') || key == Key::Char(kEscKey)) {
    throw QuitAtSizeNotice{};
  }
  // Raw mode reads Ctrl-C as a character: it ends the program as SIGINT would.
  if (key == kCtrlC) throw TerminalClosed{SIGINT};
}

bool TerminalPlatform::ReadBurst(std::vector<Input>& inputs) {
  bool any = false;
  for (;;) {
    wint_t value = 0;
    int result = OK;
    if (assembler_.TakesBytes()) {
      // get_wch would take a byte from 128 up for the start of a character,
      // and lose it with what follows; wgetch gives it as it came.
      const int byte = wgetch(curses::StandardScreen());
      if (byte == ERR) break;
      if (byte >= KEY_MIN) result = KEY_CODE_YES;
      value = static_cast<wint_t>(byte);
    } else if ((result = wget_wch(curses::StandardScreen(), &value)) == ERR) {
      break;
    }
    any = true;
    if (result == KEY_CODE_YES && value == KEY_RESIZE) continue;
    assembler_.Feed(result == KEY_CODE_YES, static_cast<std::uint32_t>(value), inputs);
  }
  return any;
}

bool TerminalPlatform::InputWithin(int timeoutMs) const {
  pollfd fd{inputFd_, POLLIN, 0};
  return poll(&fd, 1, timeoutMs) > 0 && (fd.revents & POLLIN) != 0;
}

TerminalPlatform::Woken TerminalPlatform::WaitReadable(int timeoutMs, bool watchInput,
                                                       bool watchPrinterCheck) {
  pollfd fds[3];
  nfds_t count = 0;
  if (watchInput) fds[count++] = {inputFd_, POLLIN, 0};
  const int wake = SignalRelay::WakeFd();
  const nfds_t wakeAt = count;
  if (wake >= 0) fds[count++] = {wake, POLLIN, 0};
  const int check = watchPrinterCheck ? printer_->CheckFd() : -1;
  const nfds_t checkAt = count;
  if (check >= 0) fds[count++] = {check, POLLIN, 0};
  Woken woken;
  if (poll(fds, count, timeoutMs) <= 0) return woken;
  if (wake >= 0 && (fds[wakeAt].revents & POLLIN)) SignalRelay::Drain();
  woken.printerCheck = check >= 0 && fds[checkAt].revents != 0;
  if (!watchInput) return woken;
  const short events = fds[0].revents;
  int pending = 0;
  // A terminal that hung up reads as end of input for ever: that ends the program.
  if ((events & (POLLHUP | POLLERR | POLLNVAL)) ||
      ((events & POLLIN) && ioctl(inputFd_, FIONREAD, &pending) == 0 && pending == 0)) {
    throw TerminalClosed{SIGHUP};
  }
  woken.input = (events & POLLIN) != 0;
  return woken;
}

std::optional<Key> TerminalPlatform::PollKey() {
  CheckSignals();
  ReadInput();
  return TakeKey();
}

Key TerminalPlatform::WaitKey() {
  Present();
  for (;;) {
    CheckSignals();
    ReadInput();
    if (const std::optional<Key> key = TakeKey()) return *key;
    WaitReadable(-1, true);
  }
}

std::optional<Input> TerminalPlatform::PollInput() {
  CheckSignals();
  ReadInput();
  if (inputs_.empty()) return std::nullopt;
  const Input input = inputs_.front();
  inputs_.pop_front();
  return input;
}

Input TerminalPlatform::WaitInput() {
  Present();
  for (;;) {
    CheckSignals();
    ReadInput();
    if (!inputs_.empty()) {
      const Input input = inputs_.front();
      inputs_.pop_front();
      return input;
    }
    WaitReadable(-1, true);
  }
}

void TerminalPlatform::Idle(double seconds) {
  Present();
  CheckSignals();
  ReadInput();
  // Inputs already waiting do not cut the sleep short; only new ones do.
  const bool inputsWaiting = !inputs_.empty();
  const double deadline = SteadySeconds() + seconds;
  for (;;) {
    const double remaining = deadline - SteadySeconds();
    if (remaining <= 0) return;
    const Woken woken =
        WaitReadable(static_cast<int>(std::ceil(remaining * 1000.0)), !inputsWaiting, true);
    CheckSignals();
    if (woken.input) {
      ReadInput();
      if (!inputs_.empty()) return;
    }
    if (woken.printerCheck) return;
  }
}

double TerminalPlatform::Now() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
         static_cast<double>(now.tv_nsec) / 1e9;
}

float TerminalPlatform::Timer() {
  return static_cast<float>(std::floor(Now() * kTicksPerSecond) / kTicksPerSecond);
}

void TerminalPlatform::Tone(int hertz, int ticks) {
  if (choices_.quiet || hertz <= 0 || ticks <= 0) return;
  const double now = SteadySeconds();
  if (now < quietUntil_) return;
  const double seconds = ticks / kTicksPerSecond;
  quietUntil_ = now + std::max(seconds, kBellGap);
  set_term(screen_.get());
  if (linuxConsole_) {
    char pitch[48];
    std::snprintf(pitch, sizeof pitch, "\033[10;%d]\033[11;%d]", std::clamp(hertz, 37, 32767),
                  std::clamp(static_cast<int>(std::lround(seconds * 1000.0)), 1, 2000));
    WriteRaw(pitch);
    toned_ = true;
  }
  beep();
}

// For the few sequences curses has no call for. Curses flushes its output at
// the end of every update and every bell, so nothing of it is pending here.
void TerminalPlatform::WriteRaw(std::string_view bytes) { WriteAll(outputFd_, bytes); }

bool TerminalPlatform::PrinterReady(int printer) { return printer_->Ready(printer); }

void TerminalPlatform::StartPrinterCheck() { printer_->StartCheck(); }

std::optional<PrinterStatuses> TerminalPlatform::PrinterCheck() { return printer_->CheckAnswer(); }

void TerminalPlatform::AbandonPrinterCheck() { printer_->AbandonCheck(); }

PrintResult TerminalPlatform::PrinterWrite(int printer, std::string_view job,
                                           std::string_view title) {
  return printer_->Print(printer, job, title);
}

}  // namespace vantrel
