// Loading a database filled to the tables' capacities (5,000 index entries,
// 10,000 year entries), without drawing: the part of start-up the user waits
// for behind the progress bar.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <vector>

#include "capacity_folder.h"
#include "cards/database.h"

namespace {

using vantrel::bench::Folder;

// Open and load, as start-up does them.
void BM_OpenAndLoadCapacityDatabase(benchmark::State& state) {
  vantrel::CardTables tables;
  for (auto _ : state) {
    vantrel::DataFiles files;
    vantrel::ProgressState progress;
    vantrel::OpenDataFiles(Folder().path(), files);
    tables = *vantrel::LoadDatabase(files, progress, vantrel::AdvanceProgress);
    benchmark::DoNotOptimize(tables.YearTable().data());
  }
  state.counters["records"] =
      static_cast<double>(tables.NameIndex().size() + tables.YearTable().size());
}
BENCHMARK(BM_OpenAndLoadCapacityDatabase)->Unit(benchmark::kMillisecond);

// LoadDatabase alone; the files are opened outside the timing.
void BM_LoadCapacityDatabase(benchmark::State& state) {
  vantrel::CardTables tables;
  for (auto _ : state) {
    state.PauseTiming();
    vantrel::DataFiles files;
    vantrel::ProgressState progress;
    vantrel::OpenDataFiles(Folder().path(), files);
    state.ResumeTiming();
    tables = *vantrel::LoadDatabase(files, progress, vantrel::AdvanceProgress);
    benchmark::DoNotOptimize(tables.YearTable().data());
  }
}
BENCHMARK(BM_LoadCapacityDatabase)->Unit(benchmark::kMillisecond);

// The limit: the bytes of ROOK.IDX and YEAR.DAT read whole from the page
// cache, nothing decoded.
void BM_ReadCapacityFilesWhole(benchmark::State& state) {
  const std::filesystem::path folder = Folder().path();
  std::vector<char> buffer(std::size_t{1} << 20);
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (const char* name : {"ROOK.IDX", "YEAR.DAT"}) {
      const int fd = open((folder / name).c_str(), O_RDONLY | O_CLOEXEC);
      for (ssize_t n; fd >= 0 && (n = read(fd, buffer.data(), buffer.size())) > 0;)
        bytes += static_cast<std::size_t>(n);
      if (fd >= 0) close(fd);
      benchmark::DoNotOptimize(buffer.data());
    }
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ReadCapacityFilesWhole)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
