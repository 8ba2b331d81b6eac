#pragma once
// The terminal host, telling when the program waits for an input: by then
// the screen has been brought up to date. A watch of the screen, run on the
// program's own thread at each wait, tells the measuring thread when a
// screen it waits for is up.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>

#include "platform/platform.h"
#include "terminal/terminal_platform.h"

namespace vantrel::bench {

class CountedWaits : public Platform {
 public:
  explicit CountedWaits(TerminalPlatform& host) : host_(host) {}

  int Waits() {
    std::lock_guard<std::mutex> lock(mutex_);
    return waits_;
  }
  // Blocks until the program waits for an input again after `seen` waits.
  void WaitBeyond(int seen) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return waits_ > seen; });
  }

  // Answers: the first waits after the program took a key, each the first
  // frame drawn in answer to it.
  int Answers() {
    std::lock_guard<std::mutex> lock(mutex_);
    return answers_;
  }
  void WaitForAnswer(int seen) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return answers_ > seen; });
  }

  // Whether `text` stands somewhere on the screen, checked from now on at
  // each wait; WaitForScreen blocks until it does.
  void Watch(std::string_view text) {
    std::lock_guard<std::mutex> lock(mutex_);
    watched_ = text;
    seen_ = false;
  }
  void WaitForScreen() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return seen_; });
  }

  void Attach(const DisplayMemory& display) override {
    display_ = &display;
    host_.Attach(display);
  }
  std::optional<Key> PollKey() override { return Taken(host_.PollKey()); }
  std::optional<Input> PollInput() override { return Taken(host_.PollInput()); }
  Key WaitKey() override {
    Answered();
    host_.Present();
    Counted();
    return *Taken(std::optional<Key>(host_.WaitKey()));
  }
  Input WaitInput() override {
    Answered();
    host_.Present();
    Counted();
    return *Taken(std::optional<Input>(host_.WaitInput()));
  }
  void Idle(double seconds) override {
    Answered();
    Look();
    host_.Idle(seconds);
  }
  float Timer() override { return host_.Timer(); }
  double Now() override { return host_.Now(); }
  void Tone(int hertz, int ticks) override { host_.Tone(hertz, ticks); }
  bool PrinterReady(int printer) override { return host_.PrinterReady(printer); }
  PrintResult PrinterWrite(int printer, std::string_view job, std::string_view title) override {
    return host_.PrinterWrite(printer, job, title);
  }

 private:
  template <typename T>
  std::optional<T> Taken(std::optional<T> input) {
    if (input) {
      std::lock_guard<std::mutex> lock(mutex_);
      keyTaken_ = true;
    }
    return input;
  }
  void Answered() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!keyTaken_) return;
    keyTaken_ = false;
    ++answers_;
    changed_.notify_all();
  }
  void Counted() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ++waits_;
    }
    Look();
  }
  // Whether the watched text is on the screen (its characters, row by row).
  void Look() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (watched_.empty() || display_ == nullptr) {
      changed_.notify_all();
      return;
    }
    std::string chars;
    for (std::size_t i = 0; i < display_->bytes.size(); i += 2)
      chars += static_cast<char>(display_->bytes[i]);
    if (chars.find(watched_) != std::string::npos) seen_ = true;
    changed_.notify_all();
  }

  TerminalPlatform& host_;
  const DisplayMemory* display_ = nullptr;
  std::mutex mutex_;
  std::condition_variable changed_;
  int waits_ = 0;
  bool keyTaken_ = false;
  int answers_ = 0;
  std::string watched_;
  bool seen_ = false;
};

}  // namespace vantrel::bench
