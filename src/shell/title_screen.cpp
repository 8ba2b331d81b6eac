#include <cmath>
#include <string>

#include "screen/boxes.h"
#include "screen/effects.h"
#include "screen/frame_glyphs.h"
#include "screen/windows.h"
#include "shell/database_faults.h"
#include "shell/program.h"
#include "widgets/frame.h"

namespace vantrel {
namespace {

constexpr Colours kBlackOnGrey{kBlack, kLightGrey};
constexpr char kUpperHalfBlock = '\xDF';
constexpr int kTrackCells = 27;
// Reading the tables takes well under a millisecond; a short pause after each
// step lets the bar be seen growing, as with the explode animation.
constexpr double kProgressStepPause = 0.02;

}  // namespace

std::string ProgressPercentText(float percent) {
  const long rounded = std::lround(percent);
  if (rounded >= 100) return "100";
  std::string text = std::to_string(rounded);
  if (text.size() < 2) text.insert(0, 2 - text.size(), ' ');
  return text;
}

bool Program::TitleScreen() {
  Machine& m = machine_;
  ShadedBackground(m, 1, 25);
  DrawBox(m, Rect{2, 22, 12, 58}, {.shadow = true}, kBlackOnGrey);
  DrawDivider(m, {4, 22}, {4, 58}, Direction::kAcross, FrameLines::kDouble, kBlackOnGrey);

  // The name goes above the divider up to its first word gap, the rest (if
  // the name has more words) on row 6, underlined.
  const std::string name = SpacedCapitals(kProductName);
  const auto gap = name.find("   ");
  const std::string first = name.substr(0, gap);
  const std::string rest = gap == std::string::npos ? "" : name.substr(gap + 3);
  PrintAt(m, 3, 0, kBlackOnGrey, first);
  if (!rest.empty()) {
    PrintAt(m, 6, 0, kBlackOnGrey, rest);
    const int column = 40 - static_cast<int>(rest.size()) / 2;
    PrintAt(m, 7, column, {kRed, kLightGrey}, std::string(rest.size(), kUpperHalfBlock));
  }
  PrintAt(m, 8, 35, kBlackOnGrey, std::to_string(kFirstYear) + " to " + std::to_string(kLastYear));
  PrintAt(m, 11, 46, kBlackOnGrey, "Version 1.0");

  {
    const WindowScope loading =
        OpenWindow(m, Rect::Sized(17, 22, 6, 37), {.attribute = MakeAttribute(kBlack, kLightGrey)});
    PrintAt(m, 18, 25, kBlackOnGrey, "Loading data files, please wait.");
    PrintAt(m, 20, 27, kBlackOnGrey, std::string(kTrackCells, kLightShade));
    PrintAt(m, 21, 42, kBlackOnGrey, "%");
    m.platform.Idle(0);  // the window stands before the first step is drawn
    progressSteps_ = ProgressSteps(files_);
    stepsRead_ = 0;
    OrFault<CardTables> loaded =
        LoadDatabase(files_, progress_, [this](ProgressState& p) { LoadProgress(p); });
    if (!loaded) {
      // The box stands over the loading window.
      Refuse(loaded.Fault());
      return false;
    }
    tables_ = std::move(*loaded);
    // Every record is read: a database of fewer steps than the track has
    // cells ends with the bar full and 100 per cent all the same.
    while (progress_.progressColumn < kFirstProgressColumn + kTrackCells)
      DrawProgressStep(progress_);
  }

  int promptColumn = 41;
  MarqueePrompt(m, 16, promptColumn, {kWhite, kRed}, "  Press any key  ");
  return true;
}

void Program::LoadProgress(ProgressState& p) {
  if (progressSteps_ <= kTrackCells) {
    DrawProgressStep(p);
    return;
  }
  // A database of more steps than the track has cells spreads them over it:
  // a step draws the cells due by then, so every pause shows one more, and a
  // step that falls short of the next cell passes without one. The next
  // step is the reading's own, one record step on.
  ++stepsRead_;
  const auto next = static_cast<std::int16_t>(p.progressThreshold + kProgressStep);
  const int due = (stepsRead_ * kTrackCells + progressSteps_ - 1) / progressSteps_;
  while (p.progressColumn < kFirstProgressColumn + due) DrawProgressStep(p);
  p.progressThreshold = next;
}

void Program::DrawProgressStep(ProgressState& p) {
  // Past the track's last cell the bar stops rather than run over the
  // window's frame.
  if (p.progressColumn < kFirstProgressColumn + kTrackCells)
    PrintAt(machine_, 20, p.progressColumn, {kRed, kRed}, " ");
  AdvanceProgress(p);
  PrintAt(machine_, 21, 39, {kRed, kLightGrey}, ProgressPercentText(p.progressPercent));
  machine_.platform.Idle(kProgressStepPause);
}

}  // namespace vantrel
