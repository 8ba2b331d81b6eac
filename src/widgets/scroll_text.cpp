#include "widgets/scroll_text.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "screen/boxes.h"
#include "screen/effects.h"
#include "widgets/scroll_list.h"
#include "widgets/scroll_region.h"

namespace vantrel {
namespace {

// Pause between two polls of the keyboard while the automatic scroll is
// paused: the indicator's colours can be seen changing, and the loop sleeps.
constexpr double kPausePoll = 0.05;

// Row of the indicator (1..visibleRows) for the window's first line; the
// ratio is held in single precision. On the last page it is always the
// bottom row.
int IndicatorRow(int firstLine, int lineCount, int visibleRows) {
  if (lineCount <= 1 || firstLine <= 1) return 1;
  const float ratio =
      static_cast<float>(lineCount - visibleRows) / static_cast<float>(visibleRows);
  if (!(ratio > 0)) return 1;
  const int row = static_cast<int>(std::floor(firstLine / static_cast<double>(ratio) + 0.5));
  return std::clamp(row, 1, visibleRows);
}

class TextWindow {
 public:
  // alert: the file viewer's variant, which sounds the alert tones on every
  // key that cannot act.
  TextWindow(Machine& m, int top, int left, int textColour, int frameColour, int backColour,
             int lineCount, int visibleRows, int lineWidth, std::span<const std::string> lines,
             bool alert)
      : m_(m),
        top_(top),
        left_(left),
        right_(left + lineWidth + 3),
        textColour_(textColour),
        frameColour_(frameColour),
        backColour_(backColour),
        lineCount_(lineCount),
        rows_(visibleRows),
        lineWidth_(std::max(lineWidth, 0)),
        lastFirstLine_(std::max(lineCount - visibleRows + 1, 1)),
        lines_(lines),
        alert_(alert) {}

  void DrawFrame(int boxStyle, std::string_view title) {
    const int bottom = top_ + rows_ + 1;
    DrawBox(m_, top_, left_, bottom, right_, boxStyle, frameColour_, backColour_, title);
    DrawDivider(m_, top_, right_ - 2, bottom, right_ - 2, DividerStyle(boxStyle), frameColour_,
                backColour_);
  }

  void Redraw() {
    firstLine_ = std::clamp(firstLine_, 1, lastFirstLine_);
    for (int i = 1; i <= rows_; ++i) PrintLine(i, firstLine_ + i - 1);
    DrawIndicator();
  }

  void RunKeys() {
    for (;;) {
      const Key key = m_.platform.WaitKey();
      if (!key.Extended()) {
        if (key.ch == 27) return;
        Refuse();
        continue;
      }
      switch (key.scan) {
        case scan::kDown: Down(); break;
        case scan::kUp: Up(); break;
        case scan::kHome: Home(); break;
        case scan::kEnd: End(); break;
        case scan::kPgUp: PageUp(); break;
        case scan::kPgDn: PageDown(); break;
        default: Refuse(); break;
      }
    }
  }

  void RunAutomatic(int scrollMode) {
    std::optional<Key> lastKey;
    for (;;) {
      Delay(m_, 1);
      if (firstLine_ >= lastFirstLine_) {
        AlertTones(m_);
        if (scrollMode == 2) {
          Delay(m_, 2);
        } else {
          m_.platform.WaitKey();
        }
        return;
      }
      if (lastKey && IsBlank(*lastKey)) Pause();
      ScrollDown();
      lastKey = m_.platform.PollKey();
    }
  }

 private:
  static bool IsBlank(const Key& k) { return !k.Extended() && k.ch == ' '; }

  void Refuse() {
    if (alert_) AlertTones(m_);
  }

  void PrintLine(int row, int index) {
    std::string text;
    if (index >= 1 && index <= lineCount_ && index < static_cast<int>(lines_.size())) {
      text = lines_[index].substr(0, lineWidth_);
    }
    text.resize(lineWidth_, ' ');
    PrintAt(m_, top_ + row, left_ + 1, textColour_, backColour_, text);
  }

  void DrawIndicator() {
    if (lineCount_ < 1) return;
    if (indicatorRow_ > 0) {
      PrintAt(m_, top_ + indicatorRow_, right_ - 1, textColour_, backColour_, " ");
    }
    indicatorRow_ = IndicatorRow(firstLine_, lineCount_, rows_);
    PaintIndicator(textColour_);
  }

  void PaintIndicator(int colour) {
    const char glyph = static_cast<char>(IndicatorGlyph(firstLine_, lastFirstLine_, lineCount_));
    PrintAt(m_, top_ + indicatorRow_, right_ - 1, colour, backColour_,
            std::string_view(&glyph, 1));
  }

  // The text area moves up a line and only the new last line is printed.
  void ScrollDown() {
    ++firstLine_;
    ScrollRegion(m_, top_ + 1, left_ + 1, top_ + rows_, right_ - 3, 1, 1, "");
    PrintLine(rows_, firstLine_ + rows_ - 1);
    DrawIndicator();
  }

  void Down() {
    if (firstLine_ >= lastFirstLine_) return Refuse();
    ScrollDown();
  }

  void Up() {
    if (firstLine_ < 2) return Refuse();
    --firstLine_;
    ScrollRegion(m_, top_ + 1, left_ + 1, top_ + rows_, right_ - 3, 1, -1, "");
    PrintLine(1, firstLine_);
    DrawIndicator();
  }

  void Home() {
    if (firstLine_ == 1) return Refuse();
    firstLine_ = 1;
    Redraw();
  }

  void End() {
    if (firstLine_ >= lastFirstLine_) return Refuse();
    firstLine_ = lastFirstLine_;
    Redraw();
  }

  // A page move stopped short at either end still redraws; the file viewer
  // also sounds the tones.
  void PageUp() {
    firstLine_ -= rows_;
    if (firstLine_ < 1) {
      firstLine_ = 1;
      Refuse();
    }
    Redraw();
  }

  void PageDown() {
    firstLine_ += rows_;
    if (firstLine_ > lastFirstLine_) {
      firstLine_ = lastFirstLine_;
      Refuse();
    }
    Redraw();
  }

  // Space pauses the automatic scroll: the indicator runs through colours 1
  // to 15 until the next space.
  void Pause() {
    int colour = 0;
    for (;;) {
      colour = colour + 1 > 15 ? 1 : colour + 1;
      PaintIndicator(colour);
      m_.platform.Idle(kPausePoll);
      const std::optional<Key> key = m_.platform.PollKey();
      if (key && IsBlank(*key)) return;
    }
  }

  Machine& m_;
  int top_, left_, right_;
  int textColour_, frameColour_, backColour_;
  int lineCount_, rows_, lineWidth_, lastFirstLine_;
  std::span<const std::string> lines_;
  bool alert_;
  int firstLine_ = 1;
  int indicatorRow_ = 0;  // 0: none drawn yet
};

void RunTextWindow(Machine& m, int top, int left, int textColour, int frameColour,
                   int backColour, int boxStyle, int lineCount, std::int16_t& visibleRows,
                   int lineWidth, std::span<const std::string> lines, std::string_view title,
                   int scrollMode, bool alert) {
  if (visibleRows > lineCount) visibleRows = static_cast<std::int16_t>(lineCount);
  // No lines: the window keeps one blank row, so it still reads as a box.
  if (visibleRows < 1) visibleRows = 1;
  TextWindow window(m, top, left, textColour, frameColour, backColour, std::max(lineCount, 0),
                    visibleRows, lineWidth, lines, alert);
  window.DrawFrame(boxStyle, title);
  window.Redraw();
  if (scrollMode == 1 || scrollMode == 2) {
    window.RunAutomatic(scrollMode);
  } else {
    window.RunKeys();
  }
}

}  // namespace

void ScrollText(Machine& m, int top, int left, int textColour, int frameColour, int backColour,
                int boxStyle, int lineCount, std::int16_t& visibleRows, int lineWidth,
                std::span<const std::string> lines, std::string_view title, int scrollMode) {
  RunTextWindow(m, top, left, textColour, frameColour, backColour, boxStyle, lineCount,
                visibleRows, lineWidth, lines, title, scrollMode, false);
}

void ScrollFileText(Machine& m, int top, int left, int textColour, int frameColour,
                    int backColour, int boxStyle, int lineCount, std::int16_t& visibleRows,
                    int lineWidth, std::span<const std::string> lines, std::string_view title,
                    int scrollMode) {
  RunTextWindow(m, top, left, textColour, frameColour, backColour, boxStyle, lineCount,
                visibleRows, lineWidth, lines, title, scrollMode, true);
}

}  // namespace vantrel
