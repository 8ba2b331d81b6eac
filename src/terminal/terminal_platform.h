#pragma once
// The host on a real terminal, through ncursesw: shows the emulated text
// screen, turns terminal input into PC keys, and tells the time.

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/printer_channel.h"
#include "terminal/terminal_choices.h"
#include "terminal/terminal_colours.h"
#include "terminal/terminal_handles.h"
#include "terminal/terminal_keys.h"

namespace vantrel {

// Thrown from a wait (WaitKey, Idle, PollKey) once a signal asked the program
// to end, or when the terminal went away (SIGHUP then).
struct TerminalClosed {
  int signal = 0;
};

// Thrown from a wait when the user left at the size notice (q or Esc): the
// program ends as after a quit from its menu.
struct QuitAtSizeNotice {};

// The terminal cannot be used (unknown terminal type, no terminal settings).
struct TerminalError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class TerminalPlatform : public Platform {
 public:
  struct Options {
    int inputFd = 0;
    int outputFd = 1;
    std::string terminalType;  // empty: $TERM
    TerminalChoices choices{};
  };

  // Takes the terminal over: raw keyboard, no echo, keypad keys, hidden
  // cursor. The locale must be set by then (it decides UTF-8 output).
  explicit TerminalPlatform(const Options& options);
  TerminalPlatform() : TerminalPlatform(Options{}) {}
  // Gives the terminal back as it was.
  ~TerminalPlatform() override;
  TerminalPlatform(const TerminalPlatform&) = delete;
  TerminalPlatform& operator=(const TerminalPlatform&) = delete;

  void SetPrinter(std::unique_ptr<PrinterChannel> printer) { printer_ = std::move(printer); }

  // Brings the terminal up to date with the display memory: only cells that
  // changed since the last time are drawn.
  void Present();

  ColourDepth Depth() const { return depth_; }
  bool Utf8() const { return utf8_; }
  // How long an Esc that ends a burst of input waits for the rest of a key's
  // sequence, in milliseconds.
  int EscDelayMs() const { return escDelayMs_; }

  void Attach(const DisplayMemory& display) override;
  std::optional<Key> PollKey() override;
  Key WaitKey() override;
  std::optional<Input> PollInput() override;
  Input WaitInput() override;
  // Whether the terminal reports the mouse: the user did not turn it off and
  // the terminal description declares a mouse (kmous).
  bool Mouse() const { return mouse_; }
  void Idle(double seconds) override;
  float Timer() override;
  double Now() override;
  void Tone(int hertz, int ticks) override;
  bool PrinterReady(int printer) override;
  void StartPrinterCheck() override;
  std::optional<PrinterStatuses> PrinterCheck() override;
  void AbandonPrinterCheck() override;
  PrintResult PrinterWrite(int printer, std::string_view job, std::string_view title) override;

 private:
  // The steps of taking the terminal over: the curses screen on the
  // terminal's streams, the keyboard's modes, the colours and the glyphs the
  // terminal can show.
  void OpenScreen(const std::string& terminalType);
  void SetInputModes();
  void ChooseColours();
  void ChooseGlyphs();
  void CheckSignals();
  // Ctrl-Z or SIGTSTP: the terminal goes back to the shell as it was before
  // the program, the process group stops, and once it is continued the
  // program takes the terminal again and draws the whole screen.
  void Suspend();
  // Leaves curses mode and puts back the settings from before the program.
  void GiveTerminalBack();
  // Enters curses mode again with the program's modes and repaints.
  void TakeTerminalAgain();
  // Takes what the keyboard and the mouse sent into the queue of inputs.
  void ReadInput();
  // A key typed while the size notice shows: q, Esc and Ctrl-C leave.
  static void LeaveAtNotice(const Key& key);
  // A mouse event at a terminal cell as one at a cell of the screen; nothing
  // outside the screen as it is shown.
  std::optional<MouseEvent> OnScreen(MouseEvent event) const;
  // The first key of the queue, the mouse events before it dropped.
  std::optional<Key> TakeKey();
  // Feeds what has arrived to the assembler; whether anything had.
  bool ReadBurst(std::vector<Input>& inputs);
  // Whether input arrives within the timeout (milliseconds).
  bool InputWithin(int timeoutMs) const;
  // What ended a wait.
  struct Woken {
    bool input = false;         // input is readable
    bool printerCheck = false;  // the printer check may have an answer
  };
  // Waits until input, a signal, news of the printer check (when watched)
  // or the timeout (milliseconds, -1 forever).
  Woken WaitReadable(int timeoutMs, bool watchInput, bool watchPrinterCheck = false);
  bool UpdateSize();
  void DrawNotice();
  // The screen's cell at `row` and `column` (from 0), where it stands.
  void DrawCell(int row, int column, std::uint8_t ch, std::uint8_t attr);
  short PairFor(int foreground, int background);
  std::string ResetBytes() const;
  void WriteRaw(std::string_view bytes);

  int inputFd_;
  int outputFd_;
  int escDelayMs_;
  TerminalChoices choices_;
  bool mouse_ = false;
  bool utf8_ = false;
  bool linuxConsole_ = false;
  // What clears the terminal at the end, for one without an alternate screen.
  std::string clearOnExit_;
  ColourDepth depth_ = ColourDepth::kMonochrome;
  bool hasColours_ = false;
  std::map<int, short> pairs_;
  short nextPair_ = 1;
  int maxPairs_ = 0;
  bool pairZeroTaken_ = false;
  std::array<CellStyle, 256> styles_{};
  std::array<wchar_t, 256> wideGlyphs_{};
  std::array<unsigned int, 256> narrowGlyphs_{};  // chtype

  const DisplayMemory* display_ = nullptr;
  std::array<std::uint8_t, kScreenBytes> shown_{};
  bool repaint_ = true;
  int columns_ = 0;
  int rows_ = 0;
  bool fits_ = true;
  // Where the screen stands in the terminal: its first row and column
  // (from 0), and how many of its rows are shown (24 or 25).
  int top_ = 0;
  int left_ = 0;
  int rowsShown_ = kRows;
  int cursorState_ = -1;

  // Joins input into keys and mouse events; between reads it holds no key,
  // only the mouse button last pressed.
  KeyAssembler assembler_;
  std::deque<Input> inputs_;
  double quietUntil_ = 0;
  bool toned_ = false;
  std::unique_ptr<PrinterChannel> printer_;

  // What was taken of the terminal. Declared last, so that after the
  // destructor's body these go first and in reverse: the screen ends (the
  // body ends it already, to clear after it), the streams close, the
  // settings are put back; the rest of the host after.
  SavedTerminalSettings settings_;
  StdioStream in_;
  StdioStream out_;
  CursesScreen screen_;
};

}  // namespace vantrel
