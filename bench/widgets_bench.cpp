// The text file viewer on files that are not what it expects (one enormous
// line, binary data), and the scrolling widgets' key handling.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "screen/machine.h"
#include "testing/headless_platform.h"
#include "widgets/scroll_list.h"
#include "widgets/scroll_text.h"
#include "widgets/text_file_viewer.h"

namespace {

namespace fs = std::filesystem;
using namespace vantrel;

// A folder holding one HELP.TXT, removed at the end of the benchmark.
class HelpFile {
 public:
  // The process id in the folder's name keeps two benchmark programs running at once from writing
  // to, or removing, each other's file.
  explicit HelpFile(const std::string& bytes)
      : dir_(fs::temp_directory_path() / ("vantrel_bench_" + std::to_string(::getpid()))) {
    fs::create_directories(dir_);
    // Binary mode keeps the bytes as given, line ends included. The stream is a temporary, so it
    // is flushed and closed at the end of this statement, before a load opens the file.
    std::ofstream(dir_ / "HELP.TXT", std::ios::binary) << bytes;
  }
  ~HelpFile() { fs::remove_all(dir_); }
  const fs::path& Dir() const { return dir_; }

 private:
  fs::path dir_;
};

std::string NumberedLines(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) text += "Help line " + std::to_string(i) + " with some words\r\n";
  return text;
}

// Writes the file once, outside the timed loop, and loads it anew in each pass.
void Load(benchmark::State& state, const std::string& bytes) {
  HelpFile file(bytes);
  std::size_t stored = 0;
  for (auto _ : state) {
    TextFileLines lines = LoadTextFile(file.Dir(), "HELP.TXT", 65);
    // Reset in each pass, so the counter tells what one load kept, while the bytes processed add
    // up the file's size over all passes.
    stored = 0;
    for (const std::string& l : lines.lines) stored += l.size();
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
  state.counters["stored_bytes"] = static_cast<double>(stored);
}

void BM_LoadHelpFile(benchmark::State& state) { Load(state, NumberedLines(65)); }
BENCHMARK(BM_LoadHelpFile);

void BM_LoadOneHugeLine(benchmark::State& state) {
  // The argument counts units of 1,048,576 bytes: 64 makes one line of 67,108,864 characters with
  // no line end.
  Load(state, std::string(static_cast<std::size_t>(state.range(0)) << 20, 'x'));
}
BENCHMARK(BM_LoadOneHugeLine)->Arg(1)->Arg(64)->Unit(benchmark::kMillisecond);

void BM_LoadBinary(benchmark::State& state) {
  // A fixed seed gives the same bytes in every run, so that timings can be compared.
  std::mt19937 random(7);
  std::string bytes(static_cast<std::size_t>(state.range(0)) << 20, '\0');
  for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
  Load(state, bytes);
}
BENCHMARK(BM_LoadBinary)->Arg(1)->Arg(64)->Unit(benchmark::kMillisecond);

// Down through a 65-line text, one line at a time, then Esc.
void BM_ScrollFileTextDown(benchmark::State& state) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 65; ++i) lines.push_back("Help line " + std::to_string(i));
  for (auto _ : state) {
    HeadlessPlatform host;
    Machine m(host);
    // 65 lines less the 12 passed to ScrollFileText leave 53 steps down. The keys are queued
    // before the call, with Esc last to end it.
    for (int i = 0; i < 53; ++i) host.PushKey(Key::Ext(scan::kDown));
    host.PushKey(Key::Char(kEscKey));
    ScrollFileText(m,
                   {.origin = {5, 6},
                    .colours = {.text = kBlack, .frame = kRed, .background = kLightGrey},
                    .box = {.shadow = true},
                    .lineWidth = 67,
                    .title = "[ Help and Information ]"},
                   lines, 12);
  }
  // 53 Downs and the Esc make 54 keys a pass; change this with the loop above. The time per key
  // includes building the host and the machine.
  state.SetItemsProcessed(state.iterations() * 54);
}
BENCHMARK(BM_ScrollFileTextDown);

// Down through a 1,000-item list in 13 rows, then Esc.
void BM_ScrollListDown(benchmark::State& state) {
  std::vector<std::string> items;
  for (int i = 1; i <= 1000; ++i) items.push_back("Player, Name " + std::to_string(i));
  for (auto _ : state) {
    HeadlessPlatform host;
    Machine m(host);
    for (int i = 0; i < 999; ++i) host.PushKey(Key::Ext(scan::kDown));
    host.PushKey(Key::Char(kEscKey));
    // Made new in each pass, so that no pass starts where the one before left the bar.
    ListPosition pos;
    ScrollList(m,
               {.origin = {6, 20},
                .colours = {.text = kWhite, .frame = kYellow, .background = kRed},
                .box = {.frame = FrameLines::kDouble},
                .itemWidth = 24,
                .title = "[Rookie Selection Box]"},
               items, 13, pos);
  }
  // 999 Downs, the steps from the first item to the 1,000th, and the Esc.
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ScrollListDown);

}  // namespace

BENCHMARK_MAIN();
