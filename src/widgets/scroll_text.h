#pragma once
// The read-only scrolling text window, by keyboard or automatically.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "screen/boxes.h"
#include "screen/machine.h"
#include "screen/screen_values.h"
#include "widgets/scroll_box.h"

namespace vantrel {

// Modes 1 and 2 scroll by themselves; every other value is the keyboard.
enum class ScrollMode : std::int16_t {
  kKeys = 0,       // the user scrolls until Esc
  kAutoKey = 1,    // one line a second by itself; at the end, waits for a key
  kAutoTimed = 2,  // the same, but returns two seconds after the end
};

struct ScrollTextOptions {
  Position origin;  // the frame's top-left corner
  BoxColours colours;
  BoxStyle box;
  int lineWidth = 0;  // each line is padded or cut to it
  std::string_view title;
  ScrollMode mode = ScrollMode::kKeys;
};

// The text window's state and the keys that move it.
class TextWindow : private ScrollKeys {
 public:
  enum class Outcome { kNone, kClosed };

  // `visibleRows` as ScrollText makes it: at least 1. `alert`: the file
  // viewer's window, where every key that cannot act sounds the alert tones.
  TextWindow(Machine& m, const ScrollTextOptions& options, std::span<const std::string> lines,
             int visibleRows, bool alert);

  // The frame, the first lines and the indicator.
  void Show();
  // One key: Esc closes; the arrows, PgUp, PgDn, Home and End scroll; the
  // file viewer also closes on q and pages with Space and b.
  Outcome HandleKey(Key key);
  // One input: a key as HandleKey takes it. The wheel scrolls as the Up and
  // Down arrows do, without the file viewer's tones at either end; a right
  // click closes as Esc does; any other mouse event does nothing.
  Outcome HandleInput(const Input& input);
  // The automatic scroll to the end; space pauses and resumes it.
  void RunAutomatic();

 private:
  static bool IsBlank(const Key& k) { return !k.Extended() && k.ch == ' '; }
  void Refuse();
  void Redraw();
  void PrintLine(int row, int index);
  void ShowIndicator();
  std::uint8_t Glyph() const;
  void ScrollDown();
  void Down() override;
  void Up() override;
  void Home() override;
  void End() override;
  void PageUp() override;
  void PageDown() override;
  void Pause();
  int LineCount() const { return static_cast<int>(lines_.size()); }

  Machine& m_;
  ScrollBox box_;
  ScrollTextOptions options_;
  std::span<const std::string> lines_;
  int lineWidth_;
  int lastFirstLine_;  // the first line shown on the last page, from 0
  bool alert_;
  bool quiet_ = false;  // the refused wheel sounds no tone
  int firstLine_ = 0;   // the line on the first row, from 0
};

// Shows the lines in a framed box of `visibleRows` rows (fewer for fewer
// lines) until Esc, or scrolls them by itself as the mode says. With no
// lines the box has one blank row and Esc closes it. The box stays on the
// screen.
void ScrollText(Machine& m, const ScrollTextOptions& options, std::span<const std::string> lines,
                int visibleRows);

// ScrollText for a text file: every key that cannot act sounds the alert
// tones, and a PgUp or PgDn stopped short at either end does too.
void ScrollFileText(Machine& m, const ScrollTextOptions& options,
                    std::span<const std::string> lines, int visibleRows);

}  // namespace vantrel
