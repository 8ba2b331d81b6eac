// What the loading window shows while a database loads: its steps (each a
// pause with the screen presented), how many of them change nothing on the
// screen, and how long the screen stands still through them. The program
// runs on the headless host, whose clock is virtual, so the figures are the
// program's own pacing, not this machine's speed.
//
//   loading_steps [--rows] [DATA_FOLDER...]   (default: the build's sample)
//     --rows: tab-separated rows (what, figure, how) for scripts/bench.sh.

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "bench_args.h"
#include "shell/program.h"
#include "testing/headless_platform.h"

namespace {

namespace fs = std::filesystem;
using namespace vantrel;

bool Shows(const DisplayMemory& display, std::string_view text) {
  std::string chars;
  for (std::size_t i = 0; i < display.bytes.size(); i += 2)
    chars += static_cast<char>(display.bytes[i]);
  return chars.find(text) != std::string::npos;
}

struct Steps {
  int steps = 0;
  int unchanged = 0;
  double stillSeconds = 0;
  double loadingSeconds = 0;
};

// The presents while the loading window stands, after the first (the window
// itself): each is a step of the bar.
bool Measure(const fs::path& folder, Steps& steps) {
  HeadlessPlatform host;
  host.RecordFrames(true);
  host.PushKeys("x5y");
  Machine m(host);
  Program program(m, folder);
  if (program.Run() != 0) return false;
  const std::vector<HeadlessPlatform::Frame>& frames = host.Frames();
  const std::vector<double>& idles = host.Idles();
  bool first = true;
  for (std::size_t i = 0; i < frames.size() && i < idles.size(); ++i) {
    if (!Shows(frames[i].display, "Loading data files")) continue;
    if (!Shows(frames[i].display, "%")) continue;  // the window still opening
    if (first) {
      first = false;
      continue;
    }
    ++steps.steps;
    steps.loadingSeconds += idles[i];
    if (frames[i].display.bytes == frames[i - 1].display.bytes) {
      ++steps.unchanged;
      steps.stillSeconds += idles[i];
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bench::BenchArgs args = bench::ParseBenchArgs(argc, argv);
  const bool rows = args.rows;
  for (const fs::path& folder : args.folders) {
    Steps steps;
    if (!Measure(folder, steps)) {
      std::fprintf(stderr, "loading_steps: the program did not run on %s\n", folder.c_str());
      return 1;
    }
    std::printf(
        rows ? "loading window, %s\t%d steps, %d changing nothing\t%.0f ms of steps, %.0f ms "
               "of them with nothing changing on the screen (virtual clock)\n"
             : "%s: %d steps, %d changing nothing; %.0f ms of steps, %.0f ms still\n",
        folder.filename().c_str(), steps.steps, steps.unchanged, steps.loadingSeconds * 1000,
        steps.stillSeconds * 1000);
  }
  return 0;
}
