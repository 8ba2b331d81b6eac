// What the terminal host writes for one key in the main menu and the
// searches' list boxes, against the cells the key changed, a full repaint of
// the same screen, and what `dialog --menu` of the same height writes for the
// same key.
//
// The program runs on the real terminal host over a pseudo-terminal (an
// xterm-256color terminal, UTF-8): keys are typed into it, and the bytes the
// host writes between one wait for a key and the next are counted. A full
// repaint is what a fresh host writes to show the same screen from nothing.
// dialog runs on a pseudo-terminal of the same kind; its answer to a key is
// what it writes until it has been quiet for a while.
//
//   terminal_bytes [--rows] [DATA_FOLDER]
//     DATA_FOLDER: default the sample database, ../sample beside this
//     program's folder. --rows: tab-separated rows (what, figure, comparison)
//     for scripts/bench.sh, in place of the table.

#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench_args.h"
#include "counted_waits.h"
#include "shell/program.h"
#include "terminal/terminal_platform.h"
#include "testing/pty_capture.h"

namespace {

namespace fs = std::filesystem;
using namespace vantrel;

constexpr const char* kTerminalType = "xterm-256color";
constexpr std::string_view kDown = "\x1bOB";  // the terminal's Down key
constexpr std::string_view kEsc = "\x1b";

using bench::CountedWaits;

struct Measurement {
  std::string what;
  std::size_t keyBytes = 0;
  int changedCells = 0;
  DisplayMemory screen;  // as it stood after the key
  std::size_t fullBytes = 0;
  int dialogRows = 0;  // the height of the dialog menu to compare with; 0: none
  std::optional<std::size_t> dialogBytes;
};

// Cells whose character or attribute differ.
int ChangedCells(const DisplayMemory& before, const DisplayMemory& after) {
  int changed = 0;
  for (std::size_t i = 0; i < before.bytes.size(); i += 2) {
    if (before.bytes[i] != after.bytes[i] || before.bytes[i + 1] != after.bytes[i + 1]) ++changed;
  }
  return changed;
}

// What the terminal has written until it has been quiet for 300 ms.
std::string TakeWhenQuiet(PtyCapture& pty) {
  std::string taken;
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::string more = pty.Take();
    if (more.empty()) return taken;
    taken += more;
  }
}

// Bytes `dialog --menu` of `rows` menu rows (and more items than that) writes
// when Down moves its bar one row; nothing when dialog cannot be run.
std::optional<std::size_t> DialogDownBytes(int rows) {
  PtyCapture pty(80, 25);
  std::vector<std::string> args = {
      "dialog", "--menu", "Choose one", std::to_string(rows + 7), "40", std::to_string(rows)};
  for (int i = 1; i <= rows + 5; ++i) {
    args.push_back(std::to_string(i));
    args.push_back("Item number " + std::to_string(i));
  }
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The environment with this terminal type, made before the fork: the child
  // of a threaded program calls nothing but what exec needs.
  std::string term = std::string("TERM=") + kTerminalType;
  std::vector<char*> env;
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::string_view(*e).substr(0, 5) != "TERM=") env.push_back(*e);
  }
  env.push_back(term.data());
  env.push_back(nullptr);
  const pid_t child = fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    setsid();
    const int tty = pty.TerminalFd();
    ioctl(tty, TIOCSCTTY, 0);
    dup2(tty, 0);
    dup2(tty, 1);
    dup2(tty, 2);
    execvpe("dialog", argv.data(), env.data());
    _exit(127);
  }
  TakeWhenQuiet(pty);  // its first screen
  pty.Type(kDown);
  const std::size_t bytes = TakeWhenQuiet(pty).size();
  pty.Type(kEsc);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 127) return std::nullopt;
  return bytes;
}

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

}  // namespace

int main(int argc, char** argv) {
  const bench::BenchArgs args = bench::ParseBenchArgs(argc, argv);
  const bool rows = args.rows;
  const fs::path folder = args.folders.back();
  if (!fs::exists(folder / "ROOK.IDX")) {
    std::fprintf(stderr, "terminal_bytes: no card database in %s\n", folder.c_str());
    return 1;
  }
  if (std::setlocale(LC_ALL, "C.UTF-8") == nullptr) {
    std::fprintf(stderr, "terminal_bytes: no C.UTF-8 locale\n");
    return 1;
  }

  {
    DataFiles files;
    ProgressState progress;
    if (OpenDataFiles(folder, files) || !LoadDatabase(files, progress, {})) {
      std::fprintf(stderr, "terminal_bytes: the database in %s cannot be loaded\n", folder.c_str());
      return 1;
    }
  }

  std::vector<Measurement> results;
  {
    PtyCapture pty(80, 25);
    TerminalPlatform host(
        TerminalPlatform::Options{pty.TerminalFd(), pty.TerminalFd(), kTerminalType});
    CountedWaits platform(host);
    Machine m(platform);
    Program program(m, folder);
    int status = -1;
    std::thread run([&] { status = program.Run(); });

    pty.Type("x");  // for the title screen's prompt, which takes it once loaded
    platform.WaitBeyond(0);
    pty.Take();  // the first screen: the main menu
    // One key; what the host wrote until the program waits again.
    auto press = [&](std::string_view keys) {
      const int seen = platform.Waits();
      pty.Type(keys);
      platform.WaitBeyond(seen);
      return pty.Take();
    };
    auto measure = [&](std::string what, std::string_view keys, int dialogRows = 0) {
      Measurement r;
      r.what = std::move(what);
      const DisplayMemory before = m.screen.Memory();
      r.keyBytes = press(keys).size();
      r.screen = m.screen.Memory();
      r.changedCells = ChangedCells(before, r.screen);
      r.dialogRows = dialogRows;
      results.push_back(std::move(r));
    };

    // The main menu's five items; then the name search from it, left at once.
    measure("main menu, Down: the bar moves one row", kDown, 5);
    press("\x1bOA");
    press("\r");
    press(kEsc);

    // The selection box of the players whose names begin with ROS.
    press("1");
    for (char c : std::string("ros")) press(std::string(1, c));
    press("\r");
    measure("selection box, Down: the bar moves one row", kDown, 13);
    for (int i = 2; i < 13; ++i) press(kDown);
    measure("selection box, Down at the last row: the list scrolls", kDown);
    press(kEsc);
    press(kEsc);

    // The card-set box of 1991, then the Leaf list (32 players).
    press("2");
    for (char c : std::string("1991")) press(std::string(1, c));
    press("\r");
    measure("card-set box, Down: the bar moves one row", kDown);
    for (int i = 0; i < 4; ++i) press(kDown);
    press("\r");
    measure("player list, Down: the list scrolls", kDown);
    press(kEsc);
    press(kEsc);
    press(kEsc);
    press("5");
    pty.Type("y");
    run.join();
    if (status != 0) {
      std::fprintf(stderr, "terminal_bytes: the program in %s ended with status %d\n",
                   folder.c_str(), status);
      return 1;
    }
  }

  for (Measurement& r : results) {
    r.fullBytes = FullRepaint(r.screen);
    if (r.dialogRows > 0) r.dialogBytes = DialogDownBytes(r.dialogRows);
  }
  auto dialogText = [](const Measurement& r) {
    if (r.dialogRows == 0) return std::string("-");
    if (!r.dialogBytes) return std::string("dialog not installed");
    return "dialog --menu, " + std::to_string(r.dialogRows) +
           " rows: " + std::to_string(*r.dialogBytes) + " bytes";
  };
  if (rows) {
    for (const Measurement& r : results) {
      std::printf("%s\t%zu bytes for %d changed cells\tfull repaint %zu bytes; %s\n",
                  r.what.c_str(), r.keyBytes, r.changedCells, r.fullBytes, dialogText(r).c_str());
    }
    return 0;
  }
  std::printf("%-56s %9s %8s %13s  %s\n", "one key", "bytes", "cells", "full repaint",
              "the same key in dialog");
  for (const Measurement& r : results) {
    std::printf("%-56s %9zu %8d %13zu  %s\n", r.what.c_str(), r.keyBytes, r.changedCells,
                r.fullBytes, dialogText(r).c_str());
  }
  return 0;
}
