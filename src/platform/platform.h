#pragma once
// The program's one window on the outside world: keyboard, clock, speaker,
// printer, and the display that shows the emulated text screen.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace vantrel {

// What the keyboard firmware gives: one character, or character 0 followed by
// a scan code (an extended key).
struct Key {
  std::uint8_t ch = 0;
  std::uint8_t scan = 0;

  bool Extended() const { return ch == 0; }
  friend bool operator==(const Key&, const Key&) = default;

  static constexpr Key Char(std::uint8_t c) { return Key{c, 0}; }
  static constexpr Key Ext(std::uint8_t scanCode) { return Key{0, scanCode}; }
};

// Character codes of the ordinary keys the program knows by name.
inline constexpr std::uint8_t kBackspaceKey = 8;
inline constexpr std::uint8_t kEnterKey = 13;
inline constexpr std::uint8_t kEscKey = 27;
// Ctrl-C, which a terminal in raw mode gives as a character.
inline constexpr std::uint8_t kCtrlCKey = 3;

// Scan codes of the extended keys the program knows.
namespace scan {
inline constexpr std::uint8_t kF1 = 59;
inline constexpr std::uint8_t kF10 = 68;
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPgUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPgDn = 81;
inline constexpr std::uint8_t kIns = 82;
inline constexpr std::uint8_t kDel = 83;
}  // namespace scan

// What the mouse did: a button pressed or let go, or the wheel turned.
enum class MouseButton : std::uint8_t { kLeft, kMiddle, kRight, kWheelUp, kWheelDown };

// A mouse event on the screen (row 1-25, column 1-80). The wheel only turns:
// it is never released.
struct MouseEvent {
  MouseButton button = MouseButton::kLeft;
  bool released = false;
  int row = 1;
  int column = 1;

  friend bool operator==(const MouseEvent&, const MouseEvent&) = default;
};

// A click of a button completes when the button is let go: that is when it
// acts, so nothing of it is left to come after what it did.
inline bool IsClick(const MouseEvent& event, MouseButton button) {
  return event.button == button && event.released;
}

// The key a mouse event stands for on every screen: a right click is Esc,
// the wheel the Up or Down arrow. Nothing for any other event: a left click
// acts where it lands, which only its screen knows.
inline std::optional<Key> KeyOfMouse(const MouseEvent& event) {
  if (IsClick(event, MouseButton::kRight)) return Key::Char(kEscKey);
  if (event.button == MouseButton::kWheelUp) return Key::Ext(scan::kUp);
  if (event.button == MouseButton::kWheelDown) return Key::Ext(scan::kDown);
  return std::nullopt;
}

// One input: a key, or a mouse event, which is never a key.
using Input = std::variant<Key, MouseEvent>;

// An input as a key: the key itself, or the key its mouse event stands for.
inline std::optional<Key> KeyOf(const Input& input) {
  if (const Key* key = std::get_if<Key>(&input)) return *key;
  return KeyOfMouse(std::get<MouseEvent>(input));
}

// The time-of-day clock: seconds since midnight, counted in ticks.
inline constexpr double kTicksPerSecond = 18.2;
inline constexpr double kSecondsPerDay = 86400.0;

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;
inline constexpr int kScreenBytes = kRows * kColumns * 2;

// Display memory as the PC had it: character then attribute, row by row,
// plus the hardware cursor. The platform only ever reads it.
struct DisplayMemory {
  std::array<std::uint8_t, kScreenBytes> bytes{};
  int cursorRow = 1;     // 1-25
  int cursorColumn = 1;  // 1-80
  bool cursorVisible = false;
};

// What became of a print job: taken whole by the printer, or not, and then
// why, in a few words for the user, and whether the printer took part of it
// before it failed; which printer it went to, as the user names it (a
// destination, a device, a file), where the host knows.
struct PrintResult {
  bool printed = false;
  std::string problem;
  bool partly = false;
  std::string where{};

  static PrintResult Done() { return {true, {}}; }
  static PrintResult Failed(std::string why) { return {false, std::move(why)}; }
  static PrintResult FailedPartway(std::string why) { return {false, std::move(why), true}; }
};

// Whether printers 1 and 2 are ready (there, selected and taking data), as
// one check found them; and when the printer the user named is none the
// program can ever print on (a folder, say), why, in a few words for the
// user.
struct PrinterStatuses {
  std::array<bool, 2> ready{false, false};
  std::string refusal;
  // How many of printers 1 and 2 the host has at all: 0 when it found no
  // spooler destination and no printer device.
  int found = 2;

  // Of({PrinterReady(1), PrinterReady(2)}): a braced list asks printer 1
  // first, and asking for printer 1 is what looks the printers up.
  static PrinterStatuses Of(std::array<bool, 2> ready) {
    PrinterStatuses statuses;
    statuses.ready = ready;
    return statuses;
  }
};

class Platform {
 public:
  virtual ~Platform() = default;

  // The display memory that Present shows. Set once by the program's machine.
  virtual void Attach(const DisplayMemory& display) = 0;

  // A key if one is waiting; never waits. Mouse events before it are
  // dropped: only a key answers a wait for a key.
  virtual std::optional<Key> PollKey() = 0;
  // Shows the screen, then blocks until a key arrives, and takes it; mouse
  // events meanwhile are dropped.
  virtual Key WaitKey() = 0;
  // The same for every input, mouse events included. A platform without a
  // mouse gives only keys.
  virtual std::optional<Input> PollInput() {
    if (const std::optional<Key> key = PollKey()) return Input{*key};
    return std::nullopt;
  }
  virtual Input WaitInput() { return WaitKey(); }
  // Shows the screen, then sleeps up to `seconds` or until an input arrives
  // that was not already waiting, or the printer check may have its answer.
  // Never spins.
  virtual void Idle(double seconds) = 0;
  // Seconds since midnight, advancing in ticks of 1/18.2 s.
  virtual float Timer() = 0;
  // Seconds since midnight, unquantised: lets a wait sleep to just past the
  // tick it waits for instead of waking once per tick.
  virtual double Now() { return Timer(); }

  virtual void Tone(int hertz, int ticks) = 0;

  // Whether printer 1 or 2 is ready: there, selected and taking data.
  virtual bool PrinterReady(int printer) = 0;
  // Asks printers 1 and 2 whether they are ready without holding the program up,
  // so that keys and signals are answered while a slow printer is asked:
  // StartPrinterCheck begins (giving up a check still running),
  // PrinterCheck gives the answer once it has come and never waits, and Idle
  // ends early when it comes. By default the printers answer at once,
  // through PrinterReady.
  virtual void StartPrinterCheck() {}
  virtual std::optional<PrinterStatuses> PrinterCheck() {
    return PrinterStatuses::Of({PrinterReady(1), PrinterReady(2)});
  }
  // Gives up a check that has not been answered.
  virtual void AbandonPrinterCheck() {}
  // Sends a whole print job to printer 1 or 2 and says whether it was taken;
  // a spooler lists it by `title`. Never waits for ever: a printer that stops
  // taking data fails the job.
  virtual PrintResult PrinterWrite(int printer, std::string_view job, std::string_view title) = 0;
};

}  // namespace vantrel
