// What the terminal host writes for one key in the searches' list boxes,
// against a full repaint of the same screen.
//
// The searches run on the real terminal host over a pseudo-terminal (an
// xterm-256color terminal, UTF-8): keys are typed into it, and the bytes the
// host writes between one wait for a key and the next are counted. A full
// repaint is what a fresh host writes to show the same screen from nothing.
//
//   terminal_bytes [DATA_FOLDER]   (default: the sample database, ../sample
//                                   beside this program's folder)

#include <unistd.h>

#include <clocale>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "cards/name_search.h"
#include "cards/year_search.h"
#include "shell/help_lines.h"
#include "shell/program.h"
#include "terminal/terminal_platform.h"
#include "testing/pty_capture.h"

namespace {

namespace fs = std::filesystem;
using namespace vantrel;

constexpr const char* kTerminalType = "xterm-256color";
constexpr std::string_view kDown = "\x1bOB";  // the terminal's Down key
constexpr std::string_view kEsc = "\x1b";

// The terminal host, telling when the program waits for a key: by then the
// screen has been brought up to date.
class CountedWaits : public Platform {
 public:
  explicit CountedWaits(TerminalPlatform& host) : host_(host) {}

  int Waits() {
    std::lock_guard<std::mutex> lock(mutex_);
    return waits_;
  }
  // Blocks until the program waits for a key again after `seen` waits.
  void WaitBeyond(int seen) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return waits_ > seen; });
  }

  void Attach(const DisplayMemory& display) override { host_.Attach(display); }
  std::optional<Key> PollKey() override { return host_.PollKey(); }
  Key WaitKey() override {
    host_.Present();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ++waits_;
    }
    changed_.notify_all();
    return host_.WaitKey();
  }
  void Idle(double seconds) override { host_.Idle(seconds); }
  float Timer() override { return host_.Timer(); }
  double Now() override { return host_.Now(); }
  void Tone(int hertz, int ticks) override { host_.Tone(hertz, ticks); }
  bool ColourDisplay() override { return host_.ColourDisplay(); }
  std::uint8_t PrinterStatus(int printer) override { return host_.PrinterStatus(printer); }
  PrintResult PrinterWrite(int printer, std::string_view job) override {
    return host_.PrinterWrite(printer, job);
  }

 private:
  TerminalPlatform& host_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int waits_ = 0;
};

struct Measurement {
  std::string what;
  std::size_t keyBytes = 0;
  DisplayMemory screen;  // as it stood after the key
  std::size_t fullBytes = 0;
};

// Bytes a fresh host writes to show `screen` on a blank terminal.
std::size_t FullRepaint(const DisplayMemory& screen) {
  PtyCapture pty(80, 25);
  TerminalPlatform host(
      TerminalPlatform::Options{pty.TerminalFd(), pty.TerminalFd(), kTerminalType});
  pty.Take();  // taking the terminal over
  host.Attach(screen);
  host.Present();
  return pty.Take().size();
}

fs::path DefaultFolder() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path("sample") : self.parent_path().parent_path() / "sample";
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path folder = argc > 1 ? fs::path(argv[1]) : DefaultFolder();
  if (!fs::exists(folder / "ROOK.IDX")) {
    std::fprintf(stderr, "terminal_bytes: no card database in %s\n", folder.c_str());
    return 1;
  }
  if (std::setlocale(LC_ALL, "C.UTF-8") == nullptr) {
    std::fprintf(stderr, "terminal_bytes: no C.UTF-8 locale\n");
    return 1;
  }

  std::vector<Measurement> results;
  {
    PtyCapture pty(80, 25);
    TerminalPlatform host(
        TerminalPlatform::Options{pty.TerminalFd(), pty.TerminalFd(), kTerminalType});
    CountedWaits platform(host);
    Machine m(platform);
    Program program(m, folder);
    program.HelpLines = MakeHelpLines();
    OpenDataFiles(program.context);
    ProgressState progress;
    if (LoadDatabase(program.files, program.tables, progress, {})) {
      std::fprintf(stderr, "terminal_bytes: the database in %s cannot be loaded\n", folder.c_str());
      return 1;
    }

    std::thread run([&] {
      program.InformationScreen();
      SearchByName(program.context);
      program.InformationScreen();
      SearchByYear(program.context);
    });

    platform.WaitBeyond(0);
    // One key; what the host wrote until the program waits again.
    auto press = [&](std::string_view keys) {
      const int seen = platform.Waits();
      pty.Type(keys);
      platform.WaitBeyond(seen);
      return pty.Take();
    };
    auto measure = [&](std::string what, std::string_view keys) {
      Measurement r;
      r.what = std::move(what);
      r.keyBytes = press(keys).size();
      r.screen = m.screen.Memory();
      results.push_back(std::move(r));
    };

    // The selection box of the players whose names begin with ROS.
    for (char c : std::string("ros")) press(std::string(1, c));
    press("\r");
    measure("selection box, Down: the bar moves one row", kDown);
    for (int i = 2; i < 13; ++i) press(kDown);
    measure("selection box, Down at the last row: the list scrolls", kDown);
    press(kEsc);
    press(kEsc);

    // The card-set box of 1991, then the Leaf list (32 players).
    for (char c : std::string("1991")) press(std::string(1, c));
    press("\r");
    measure("card-set box, Down: the bar moves one row", kDown);
    for (int i = 0; i < 4; ++i) press(kDown);
    press("\r");
    measure("player list, Down: the list scrolls", kDown);
    press(kEsc);
    press(kEsc);
    pty.Type(kEsc);
    run.join();
  }

  for (Measurement& r : results) r.fullBytes = FullRepaint(r.screen);
  std::printf("%-56s %9s %13s\n", "one key", "bytes", "full repaint");
  for (const Measurement& r : results)
    std::printf("%-56s %9zu %13zu\n", r.what.c_str(), r.keyBytes, r.fullBytes);
  return 0;
}
