#pragma once
// A pseudo-terminal to run the terminal host on without a real terminal:
// what the host writes is collected and counted, typed input and window
// sizes are set from outside. For tests and output measurements.

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace vantrel {

class PtyCapture {
 public:
  PtyCapture(int columns, int rows);
  ~PtyCapture();
  PtyCapture(const PtyCapture&) = delete;
  PtyCapture& operator=(const PtyCapture&) = delete;

  // The terminal side, for TerminalPlatform's input and output.
  int TerminalFd() const { return slave_; }

  void Resize(int columns, int rows);
  // Bytes as if typed on the keyboard.
  void Type(std::string_view bytes);

  // Waits until everything written to the terminal so far has been
  // collected, then returns what was collected since the last Take.
  std::string Take();

 private:
  void Collect();

  int master_ = -1;
  int slave_ = -1;
  int stop_[2] = {-1, -1};
  std::thread reader_;
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::string collected_;
  bool closed_ = false;
  int syncs_ = 0;
};

}  // namespace vantrel
