#pragma once
// The keys that act on every screen (help, the way out): a platform in front
// of the host that offers each key to a handler before the screen waiting
// for it sees it. A key the handler takes never reaches the screen; while
// the handler runs (a help window over the screen, say), the screens it
// shows wait through the gate too, so the handler sees their keys as well.

#include <functional>
#include <optional>
#include <string_view>

#include "platform/platform.h"

namespace vantrel {

class InputGate final : public Platform {
 public:
  // Whether the handler took a key.
  using KeyHandler = std::function<bool(Key key)>;

  explicit InputGate(Platform& host) : host_(host) {}

  void SetHandler(KeyHandler handler) { handler_ = std::move(handler); }

  void Attach(const DisplayMemory& display) override { host_.Attach(display); }
  std::optional<Key> PollKey() override {
    for (;;) {
      const std::optional<Key> key = host_.PollKey();
      if (!key || !Taken(*key)) return key;
    }
  }
  Key WaitKey() override {
    for (;;) {
      const Key key = host_.WaitKey();
      if (!Taken(key)) return key;
    }
  }
  std::optional<Input> PollInput() override {
    for (;;) {
      const std::optional<Input> input = host_.PollInput();
      if (!input || !Taken(*input)) return input;
    }
  }
  Input WaitInput() override {
    for (;;) {
      const Input input = host_.WaitInput();
      if (!Taken(input)) return input;
    }
  }
  void Idle(double seconds) override { host_.Idle(seconds); }
  float Timer() override { return host_.Timer(); }
  double Now() override { return host_.Now(); }
  void Tone(int hertz, int ticks) override { host_.Tone(hertz, ticks); }
  bool PrinterReady(int printer) override { return host_.PrinterReady(printer); }
  void StartPrinterCheck() override { host_.StartPrinterCheck(); }
  std::optional<PrinterStatuses> PrinterCheck() override { return host_.PrinterCheck(); }
  void AbandonPrinterCheck() override { host_.AbandonPrinterCheck(); }
  PrintResult PrinterWrite(int printer, std::string_view job, std::string_view title) override {
    return host_.PrinterWrite(printer, job, title);
  }

 private:
  bool Taken(const Key& key) const { return handler_ && handler_(key); }
  bool Taken(const Input& input) const {
    const Key* key = std::get_if<Key>(&input);
    return key != nullptr && Taken(*key);
  }

  Platform& host_;
  KeyHandler handler_;
};

}  // namespace vantrel
