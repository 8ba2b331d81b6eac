// The two searches' scans on a database filled to the tables' capacities
// (5,000 index entries, 10,000 year entries), without drawing: the name scan
// with the 200 players whose last names begin with "Cap", and the player list
// of the 200 players of 1988 Topps, each reading its players from ROOK.DAT
// (which a search reads whole at its first player; the *_FirstAfterOpening
// runs pay for that read).

#include <benchmark/benchmark.h>

#include "capacity_folder.h"
#include "cards/database.h"
#include "cards/name_search.h"
#include "cards/player_match.h"
#include "testing/headless_platform.h"
#include "widgets/frame.h"

namespace {

using namespace vantrel;

using vantrel::bench::Folder;

// The tables loaded as at start-up and the files open as during a search.
struct Loaded {
  HeadlessPlatform host;
  Machine m{host};
  CardTables tables;
  DataFiles files;
  CardContext context{m, Folder().path(), tables, files, "VANTREL"};

  Loaded() {
    ProgressState progress;
    OpenDataFiles(context);
    LoadDatabase(files, tables, progress, {});
    OpenDataFiles(context);
  }

  // Reads from ROOK.DAT as the searches do, without the refusal box.
  PlayerReader FileReader() {
    return [this](std::int16_t recNo) -> const PlayerRecord& {
      tables.playerBuffer = *ReadPlayerRecord(files, recNo);
      return tables.playerBuffer;
    };
  }
  // The scan alone: every player "read" is the same record in memory.
  PlayerReader MemoryReader() {
    tables.playerBuffer = *ReadPlayerRecord(files, 1);
    return [this](std::int16_t) -> const PlayerRecord& { return tables.playerBuffer; };
  }
};

void BM_CollectNameMatches_200(benchmark::State& state) {
  Loaded db;
  const PlayerReader reader = db.FileReader();
  MatchCount found;
  for (auto _ : state) {
    found = CollectNameMatches(db.tables, "CAP", 'C', reader);
    benchmark::DoNotOptimize(found);
  }
  state.counters["matches"] = found.count;
}
BENCHMARK(BM_CollectNameMatches_200)->Unit(benchmark::kMicrosecond);

// The search's own MatchPlayers: the searching notice (into display memory)
// and ReadPlayer.
void BM_MatchPlayers_200(benchmark::State& state) {
  Loaded db;
  MatchCount found;
  for (auto _ : state) {
    found = MatchPlayers(db.context, "CAP", 'C');
    benchmark::DoNotOptimize(found);
  }
  state.counters["matches"] = found.count;
}
BENCHMARK(BM_MatchPlayers_200)->Unit(benchmark::kMicrosecond);

void BM_CollectNameMatches_200_ScanOnly(benchmark::State& state) {
  Loaded db;
  const PlayerReader reader = db.MemoryReader();
  for (auto _ : state) benchmark::DoNotOptimize(CollectNameMatches(db.tables, "CAP", 'C', reader));
}
BENCHMARK(BM_CollectNameMatches_200_ScanOnly)->Unit(benchmark::kMicrosecond);

// A first character beyond every key: the whole index is scanned.
void BM_CollectNameMatches_WholeIndex(benchmark::State& state) {
  Loaded db;
  const PlayerReader reader = db.FileReader();
  for (auto _ : state) benchmark::DoNotOptimize(CollectNameMatches(db.tables, "{AB", '{', reader));
}
BENCHMARK(BM_CollectNameMatches_WholeIndex)->Unit(benchmark::kMicrosecond);

void BM_CollectSetPlayers_200(benchmark::State& state) {
  Loaded db;
  const PlayerReader reader = db.FileReader();
  MatchCount found;
  for (auto _ : state) {
    found = CollectSetPlayers(db.tables, 1988, 9, reader);
    benchmark::DoNotOptimize(found);
  }
  state.counters["players"] = found.count;
}
BENCHMARK(BM_CollectSetPlayers_200)->Unit(benchmark::kMicrosecond);

// The first scan after the files were opened: ROOK.DAT is read with it.
template <typename Scan>
void FirstAfterOpening(benchmark::State& state, Scan scan) {
  Loaded db;
  const PlayerReader reader = db.FileReader();
  for (auto _ : state) {
    state.PauseTiming();
    db.files.CloseAll();
    OpenDataFiles(db.context);
    state.ResumeTiming();
    benchmark::DoNotOptimize(scan(db.tables, reader));
  }
}

void BM_CollectNameMatches_200_FirstAfterOpening(benchmark::State& state) {
  FirstAfterOpening(state, [](CardTables& tables, const PlayerReader& reader) {
    return CollectNameMatches(tables, "CAP", 'C', reader);
  });
}
BENCHMARK(BM_CollectNameMatches_200_FirstAfterOpening)->Unit(benchmark::kMicrosecond);

void BM_CollectSetPlayers_200_FirstAfterOpening(benchmark::State& state) {
  FirstAfterOpening(state, [](CardTables& tables, const PlayerReader& reader) {
    return CollectSetPlayers(tables, 1988, 9, reader);
  });
}
BENCHMARK(BM_CollectSetPlayers_200_FirstAfterOpening)->Unit(benchmark::kMicrosecond);

void BM_CollectSetPlayers_200_ScanOnly(benchmark::State& state) {
  Loaded db;
  const PlayerReader reader = db.MemoryReader();
  for (auto _ : state) benchmark::DoNotOptimize(CollectSetPlayers(db.tables, 1988, 9, reader));
}
BENCHMARK(BM_CollectSetPlayers_200_ScanOnly)->Unit(benchmark::kMicrosecond);

// The last year: the scan runs to the end of the table.
void BM_CollectSetPlayers_LastYear(benchmark::State& state) {
  Loaded db;
  const PlayerReader reader = db.FileReader();
  MatchCount found;
  for (auto _ : state) {
    found = CollectSetPlayers(db.tables, 1991, 12, reader);
    benchmark::DoNotOptimize(found);
  }
  state.counters["players"] = found.count;
}
BENCHMARK(BM_CollectSetPlayers_LastYear)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
