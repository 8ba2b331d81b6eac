// How long a key takes to act: from the moment it is typed on the terminal
// to the first frame the program shows in answer to it. At
// the two rotating prompts (the title screen's "Press any key", the display
// box's prompt) the key is typed at a random moment of the prompt's step;
// at the main menu, where nothing turns, Down moves the bar.
//
// The program runs on the real terminal host over a pseudo-terminal
// (xterm-256color, UTF-8).
//
//   key_latency [--rows] [DATA_FOLDER]
//     DATA_FOLDER: default the sample database, ../sample beside this
//     program's folder. --rows: tab-separated rows (what, figure, how) for
//     scripts/bench.sh, in place of the table.

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench_args.h"
#include "cards/database.h"
#include "counted_waits.h"
#include "shell/program.h"
#include "terminal/terminal_platform.h"
#include "testing/pty_capture.h"

namespace {

namespace fs = std::filesystem;
using namespace vantrel;
using Clock = std::chrono::steady_clock;

constexpr const char* kTerminalType = "xterm-256color";
constexpr std::string_view kDown = "\x1bOB";
constexpr std::string_view kEsc = "\x1b";
constexpr int kTitleRuns = 8;
constexpr int kSamples = 24;

struct Figures {
  std::vector<double> ms;
  double Median() const {
    std::vector<double> v = ms;
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
  }
  double Max() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
};

// A moment of the 0.1 s step of a rotating prompt, at random.
void SomewhereInAStep(std::mt19937& random) {
  std::uniform_int_distribution<int> us(0, 100000);
  std::this_thread::sleep_for(std::chrono::microseconds(us(random)));
}

// The program on a fresh pseudo-terminal, run on a thread of its own.
class Session {
 public:
  explicit Session(const fs::path& folder)
      : host_(TerminalPlatform::Options{pty_.TerminalFd(), pty_.TerminalFd(), kTerminalType}),
        platform_(host_),
        m_(platform_),
        program_(m_, folder) {
    run_ = std::thread([this] { status_ = program_.Run(); });
  }
  ~Session() {
    if (run_.joinable()) run_.join();
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  bench::CountedWaits& Platform() { return platform_; }
  // Types a key and gives the milliseconds until the program shows its
  // first frame in answer; then waits until it waits for the next input.
  double Press(std::string_view key) {
    const int seen = platform_.Answers();
    const int waits = platform_.Waits();
    const auto start = Clock::now();
    pty_.Type(key);
    platform_.WaitForAnswer(seen);
    const auto end = Clock::now();
    platform_.WaitBeyond(waits);
    pty_.Take();
    return std::chrono::duration<double, std::milli>(end - start).count();
  }
  void Type(std::string_view keys) { pty_.Type(keys); }
  // Leaves from the main menu; the program's exit status.
  int Quit() {
    Press("5");
    pty_.Type("y");
    run_.join();
    return status_;
  }

 private:
  PtyCapture pty_{80, 25};
  TerminalPlatform host_;
  bench::CountedWaits platform_;
  Machine m_;
  Program program_;
  std::thread run_;
  int status_ = -1;
};

// The first three letters of a last name that only one player's begins with.
std::optional<std::string> UniquePrefix(const fs::path& folder) {
  DataFiles files;
  ProgressState progress;
  if (OpenDataFiles(folder, files)) return std::nullopt;
  const OrFault<CardTables> tables = LoadDatabase(files, progress, {});
  if (!tables) return std::nullopt;
  std::map<std::string, int> players;
  for (const IndexEntry& entry : tables->NameIndex()) {
    std::string prefix = entry.nameKey.substr(0, 3);
    for (char& c : prefix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (prefix.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos)
      ++players[prefix];
  }
  for (const auto& [prefix, count] : players)
    if (count == 1) return prefix;
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  const bench::BenchArgs args = bench::ParseBenchArgs(argc, argv);
  const bool rows = args.rows;
  const fs::path folder = args.folders.back();
  if (std::setlocale(LC_ALL, "C.UTF-8") == nullptr) {
    std::fprintf(stderr, "key_latency: no C.UTF-8 locale\n");
    return 1;
  }
  const std::optional<std::string> prefix = UniquePrefix(folder);
  if (!prefix) {
    std::fprintf(stderr, "key_latency: no usable database in %s\n", folder.c_str());
    return 1;
  }
  std::mt19937 random(32);
  Figures title, box, menu;
  for (int run = 0; run < kTitleRuns; ++run) {
    Session session(folder);
    session.Platform().Watch("Version 1.0");
    session.Platform().WaitForScreen();
    session.Platform().Watch("Press any key");
    session.Platform().WaitForScreen();
    SomewhereInAStep(random);
    title.ms.push_back(session.Press("x"));
    if (run == 0) {
      for (int i = 0; i < kSamples; ++i) menu.ms.push_back(session.Press(kDown));
      session.Press("1");  // the name search
      for (int i = 0; i < kSamples; ++i) {
        for (const char c : *prefix) session.Press(std::string(1, c));
        session.Platform().Watch("[Rookie Card Display Box]");
        session.Type("\r");
        session.Platform().WaitForScreen();
        SomewhereInAStep(random);
        box.ms.push_back(session.Press("x"));
      }
      session.Press(kEsc);
    }
    if (const int status = session.Quit(); status != 0) {
      std::fprintf(stderr, "key_latency: the program ended with status %d\n", status);
      return 1;
    }
  }
  const struct {
    const char* what;
    const Figures& figures;
    int samples;
  } results[] = {
      {"key to effect, title screen's rotating prompt", title, kTitleRuns},
      {"key to effect, display box's rotating prompt", box, kSamples},
      {"key to effect, main menu (Down)", menu, kSamples},
  };
  for (const auto& r : results) {
    std::printf(rows ? "%s\t%.2f ms median, %.2f ms at most\t%d keys, typed at random moments\n"
                     : "%-48s %7.2f ms median %7.2f ms at most (%d keys)\n",
                r.what, r.figures.Median(), r.figures.Max(), r.samples);
  }
  return 0;
}
