#include "screen/effects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "screen/boxes.h"

namespace vantrel {
namespace {

// Sleeps until just past the tick at which the clock first shows `target`
// (seconds since midnight), so a wait wakes once, not once per tick.
void SleepTowards(Machine& m, double target) {
  const double tick = std::ceil(target * kTicksPerSecond - 1e-6);
  double wake = tick / kTicksPerSecond - m.platform.Now();
  if (wake > kSecondsPerDay / 2) wake -= kSecondsPerDay;
  if (wake < -kSecondsPerDay / 2) wake += kSecondsPerDay;
  m.platform.Idle(std::max(wake, 0.0) + 0.001);
}

// Waits until the clock has moved on by `seconds` from `start`, midnight
// included, or until `poll` finds an input: it looks each time the wait
// wakes, so an input that arrives meanwhile is given back at once. One
// already waiting when the wait begins is found at its end.
template <typename Poll>
auto WaitElapsedOrInput(Machine& m, double start, double seconds, Poll poll) -> decltype(poll()) {
  for (;;) {
    double elapsed = m.platform.Timer() - start;
    if (elapsed < 0) elapsed += kSecondsPerDay;
    // A tolerance below one tick absorbs the clock's single precision.
    if (elapsed >= seconds - 1e-3) return poll();
    double target = start + seconds;
    if (target >= kSecondsPerDay) target -= kSecondsPerDay;
    SleepTowards(m, target);
    if (auto input = poll()) return input;
  }
}

}  // namespace

void MarqueePrompt(Machine& m, int row, int& column, Colours colours, std::string_view text) {
  MarqueeKey(m, row, column, colours, text);
}

Marquee::Marquee(Machine& m, int row, int column, Colours colours, std::string_view text)
    : m_(m),
      row_(row),
      start_(RoundHalfEven(column - static_cast<double>(text.size()) / 2.0)),
      colours_(colours),
      text_(text) {}

template <typename Poll>
auto Marquee::Wait(Poll poll) {
  const int n = static_cast<int>(text_.size());
  std::string shown;
  for (;;) {
    if (n > 0) {
      step_ = step_ + 1 > n ? 1 : step_ + 1;
      shown.assign(text_.substr(step_ - 1));
      shown.append(text_.substr(0, step_ - 1));
      PrintAt(m_, row_, start_, colours_, shown);
    }
    // The wait for the next step is a wait for an input too, so a key acts
    // as soon as it is typed.
    if (auto input = WaitElapsedOrInput(m_, m_.platform.Timer(), 0.1, poll)) return *input;
  }
}

Key Marquee::WaitKey() {
  return Wait([this] { return m_.platform.PollKey(); });
}

Input Marquee::WaitInput() {
  return Wait([this] { return m_.platform.PollInput(); });
}

Key MarqueeKey(Machine& m, int row, int& column, Colours colours, std::string_view text) {
  if (column == 0) column = 40;
  return Marquee(m, row, column, colours, text).WaitKey();
}

void Delay(Machine& m, int seconds) {
  // The end is reckoned on the clock's own single-precision scale.
  double end = m.platform.Timer() + static_cast<float>(seconds);
  if (end > 86399.9) {
    end -= kSecondsPerDay;
    while (m.platform.Timer() > 1.0) SleepTowards(m, 0.0);
  }
  while (m.platform.Timer() < end - 1e-3) SleepTowards(m, end);
}

void AlertTones(Machine& m) {
  m.platform.Tone(1000, 1);
  m.platform.Tone(1500, 1);
  m.platform.Tone(600, 1);
}

void Beep(Machine& m) { m.platform.Tone(200, 2); }

}  // namespace vantrel
