#include "testing/headless_platform.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <variant>

namespace vantrel {
namespace {

const std::map<std::string_view, Key>& NamedKeys() {
  static const std::map<std::string_view, Key> kNames = {
      {"Up", Key::Ext(scan::kUp)},
      {"Down", Key::Ext(scan::kDown)},
      {"Left", Key::Ext(scan::kLeft)},
      {"Right", Key::Ext(scan::kRight)},
      {"Home", Key::Ext(scan::kHome)},
      {"End", Key::Ext(scan::kEnd)},
      {"PgUp", Key::Ext(scan::kPgUp)},
      {"PgDn", Key::Ext(scan::kPgDn)},
      {"Ins", Key::Ext(scan::kIns)},
      {"Del", Key::Ext(scan::kDel)},
      {"F1", Key::Ext(59)},
      {"F2", Key::Ext(60)},
      {"F3", Key::Ext(61)},
      {"F4", Key::Ext(62)},
      {"F5", Key::Ext(63)},
      {"F6", Key::Ext(64)},
      {"F7", Key::Ext(65)},
      {"F8", Key::Ext(66)},
      {"F9", Key::Ext(67)},
      {"F10", Key::Ext(68)},
      {"Enter", Key::Char(kEnterKey)},
      {"Esc", Key::Char(kEscKey)},
      {"Bs", Key::Char(kBackspaceKey)},
      {"Tab", Key::Char(9)},
      {"CtrlC", Key::Char(kCtrlCKey)},
  };
  return kNames;
}

}  // namespace

HeadlessPlatform::HeadlessPlatform() = default;

void HeadlessPlatform::PushKey(Key key, double at) { keys_.push_back({key, at}); }

void HeadlessPlatform::PushMouse(MouseEvent event, double at) { keys_.push_back({event, at}); }

bool HeadlessPlatform::PushNamedMouse(std::string_view name) {
  static const std::map<std::string_view, MouseButton> kButtons = {
      {"Click", MouseButton::kLeft},
      {"RightClick", MouseButton::kRight},
      {"WheelUp", MouseButton::kWheelUp},
      {"WheelDown", MouseButton::kWheelDown},
  };
  const std::size_t blank = name.find(' ');
  const auto button = kButtons.find(name.substr(0, blank));
  if (button == kButtons.end()) return false;
  MouseEvent event{.button = button->second};
  if (blank != std::string_view::npos) {
    const std::string_view at = name.substr(blank + 1);
    const std::size_t comma = at.find(',');
    if (comma == std::string_view::npos) return false;
    const auto number = [](std::string_view text, int& value) {
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
      return error == std::errc() && end == text.data() + text.size();
    };
    if (!number(at.substr(0, comma), event.row) || !number(at.substr(comma + 1), event.column)) {
      return false;
    }
  }
  PushMouse(event);
  if (event.button == MouseButton::kLeft || event.button == MouseButton::kRight) {
    event.released = true;
    PushMouse(event);
  }
  return true;
}

void HeadlessPlatform::PushKeys(std::string_view keys) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == '{') {
      auto close = keys.find('}', i);
      if (close != std::string_view::npos) {
        const std::string_view name = keys.substr(i + 1, close - i - 1);
        auto it = NamedKeys().find(name);
        if (it != NamedKeys().end()) {
          PushKey(it->second);
          i = close;
          continue;
        }
        if (PushNamedMouse(name)) {
          i = close;
          continue;
        }
      }
    }
    PushKey(Key::Char(static_cast<std::uint8_t>(keys[i])));
  }
}

bool HeadlessPlatform::KeyReady() const {
  return !keys_.empty() && (keys_.front().at < 0 || keys_.front().at <= now_);
}

std::optional<Input> HeadlessPlatform::TakeInput() {
  if (!KeyReady()) return std::nullopt;
  idleWithoutKeys_ = 0;
  Input input = keys_.front().input;
  keys_.pop_front();
  return input;
}

bool HeadlessPlatform::MouseNext() const {
  return !keys_.empty() && std::holds_alternative<MouseEvent>(keys_.front().input);
}

std::optional<Key> HeadlessPlatform::PollKey() {
  while (const std::optional<Input> input = TakeInput()) {
    if (const Key* key = std::get_if<Key>(&*input)) return *key;
  }
  return std::nullopt;
}

Key HeadlessPlatform::WaitKey() {
  Present();
  for (;;) {
    if (keys_.empty()) throw ScriptExhausted();
    if (!KeyReady()) Advance(keys_.front().at - now_);
    const Input input = *TakeInput();
    if (const Key* key = std::get_if<Key>(&input)) return *key;
  }
}

// A key is taken through PollKey and WaitKey, so that a test's host that
// watches those sees every key.
std::optional<Input> HeadlessPlatform::PollInput() {
  if (!KeyReady()) return std::nullopt;
  if (MouseNext()) return TakeInput();
  if (const std::optional<Key> key = PollKey()) return Input{*key};
  return std::nullopt;
}

Input HeadlessPlatform::WaitInput() {
  if (!MouseNext()) return WaitKey();
  Present();
  if (!KeyReady()) Advance(keys_.front().at - now_);
  return *TakeInput();
}

void HeadlessPlatform::Idle(double seconds) {
  Present();
  idles_.push_back(seconds);
  if (seconds <= 0) return;
  // A wait for a key that the script will never give (a rotating prompt)
  // ends the run instead of idling for ever.
  if (keys_.empty()) {
    idleWithoutKeys_ += seconds;
    if (idleWithoutKeys_ > kIdleLimit) throw ScriptExhausted();
  }
  // A timed key that falls due inside the sleep cuts it short, and so does
  // the answer of a printer check.
  double sleep = seconds;
  if (!KeyReady() && !keys_.empty() && keys_.front().at >= 0) {
    sleep = std::min(sleep, keys_.front().at - now_);
  }
  if (checking_) sleep = std::min(sleep, checkLeft_);
  Advance(sleep);
}

void HeadlessPlatform::Advance(double seconds) {
  if (seconds <= 0) return;
  now_ = std::fmod(now_ + seconds, kSecondsPerDay);
  checkLeft_ = std::max(0.0, checkLeft_ - seconds);
}

float HeadlessPlatform::Timer() {
  return static_cast<float>(std::floor(now_ * kTicksPerSecond) / kTicksPerSecond);
}

void HeadlessPlatform::Tone(int hertz, int ticks) { tones_.push_back({hertz, ticks, now_}); }

HeadlessPlatform::Printer* HeadlessPlatform::PrinterAt(int printer) {
  return (printer == 1 || printer == 2) ? &printers_[printer - 1] : nullptr;
}

void HeadlessPlatform::SetPrinterReady(int printer, bool ready) {
  if (Printer* p = PrinterAt(printer)) p->ready = ready;
}

void HeadlessPlatform::SetPrinterRefuses(int printer, std::string problem) {
  if (Printer* p = PrinterAt(printer)) p->refusal = std::move(problem);
}

const std::string& HeadlessPlatform::Printed(int printer) const {
  static const std::string kNone;
  return (printer == 1 || printer == 2) ? printers_[printer - 1].printed : kNone;
}

bool HeadlessPlatform::PrinterReady(int printer) {
  ++readyQueries_;
  if (realPrinters_) return realPrinters_->Ready(printer);
  const Printer* p = PrinterAt(printer);
  return p != nullptr && p->ready;
}

void HeadlessPlatform::StartPrinterCheck() {
  ++printerChecks_;
  checking_ = true;
  checkLeft_ = checkSeconds_;
}

std::optional<PrinterStatuses> HeadlessPlatform::PrinterCheck() {
  if (checking_ && checkLeft_ > 0) return std::nullopt;
  checking_ = false;
  if (realPrinters_) return realPrinters_->CheckNow();
  return PrinterStatuses::Of({PrinterReady(1), PrinterReady(2)});
}

void HeadlessPlatform::AbandonPrinterCheck() {
  if (checking_) ++abandonedChecks_;
  checking_ = false;
}

PrintResult HeadlessPlatform::PrinterWrite(int printer, std::string_view job,
                                           std::string_view title) {
  ++printJobs_;
  jobTitles_.emplace_back(title);
  if (realPrinters_) return realPrinters_->Print(printer, job, title);
  Printer* p = PrinterAt(printer);
  if (p == nullptr) return PrintResult::Failed("There is no such printer.");
  if (!p->refusal.empty()) return PrintResult::Failed(p->refusal);
  p->printed.append(job);
  PrintResult done = PrintResult::Done();
  done.where = "printer " + std::to_string(printer);
  return done;
}

void HeadlessPlatform::Present() {
  ++presents_;
  if (recordFrames_ && display_) frames_.push_back({now_, *display_});
}

}  // namespace vantrel
