// The two searches' scans on a database filled to the tables' capacities
// (5,000 index entries, 10,000 year entries), without drawing: the name scan
// with the 200 players whose last names begin with "Cap", and the player list
// of the 200 players of 1988 Topps, each reading its players from ROOK.DAT
// (which a search reads whole at its first player; the *_FirstAfterOpening
// runs pay for that read); the name search's other forms (a full name, a
// name with a blank left out) and the close names of a slip; and the cards
// a display box shows.

#include <benchmark/benchmark.h>

#include "capacity_folder.h"
#include "cards/card_display.h"
#include "cards/database.h"
#include "cards/name_search.h"
#include "cards/queries.h"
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
  SearchDatabase database{Folder().path(), tables, files};
  CollectionMarks marks{m};
  CardContext context{m, database, marks};

  Loaded() {
    ProgressState progress;
    OpenDataFiles(Folder().path(), files);
    tables = *LoadDatabase(files, progress, {});
    OpenDataFiles(Folder().path(), files);
  }

  // Reads from ROOK.DAT as the searches do.
  PlayerReader FileReader() {
    return [this](std::int16_t recNo) { return ReadPlayerRecord(files, recNo); };
  }
  // The scan alone: every player "read" is the same record in memory.
  PlayerReader MemoryReader() {
    return [record = *ReadPlayerRecord(files, 1)](std::int16_t) { return record; };
  }
};

// The matches of a scan, as a counter.
double Count(const OrFault<std::vector<PlayerMatch>>& found) {
  return found ? static_cast<double>(found->size()) : -1;
}

void BM_CollectNameMatches_200(benchmark::State& state) {
  Loaded db;
  const PlayerReader reader = db.FileReader();
  OrFault<std::vector<PlayerMatch>> found = std::vector<PlayerMatch>{};
  for (auto _ : state) {
    found = CollectNameMatches(db.tables, "CAP", reader);
    benchmark::DoNotOptimize(found);
  }
  state.counters["matches"] = Count(found);
}
BENCHMARK(BM_CollectNameMatches_200)->Unit(benchmark::kMicrosecond);

// The search's own MatchPlayers: the searching notice (into display memory)
// and the records read.
void BM_MatchPlayers_200(benchmark::State& state) {
  Loaded db;
  OrFault<MatchList> found = MatchList{};
  for (auto _ : state) {
    found = MatchPlayers(db.context, "CAP");
    benchmark::DoNotOptimize(found);
  }
  state.counters["matches"] = found ? static_cast<double>(found->matches.size()) : -1;
}
BENCHMARK(BM_MatchPlayers_200)->Unit(benchmark::kMicrosecond);

void BM_CollectNameMatches_200_ScanOnly(benchmark::State& state) {
  Loaded db;
  const PlayerReader reader = db.MemoryReader();
  for (auto _ : state) benchmark::DoNotOptimize(CollectNameMatches(db.tables, "CAP", reader));
}
BENCHMARK(BM_CollectNameMatches_200_ScanOnly)->Unit(benchmark::kMicrosecond);

// A first character beyond every key: the whole index is scanned.
void BM_CollectNameMatches_WholeIndex(benchmark::State& state) {
  Loaded db;
  const PlayerReader reader = db.FileReader();
  for (auto _ : state) benchmark::DoNotOptimize(CollectNameMatches(db.tables, "{AB", reader));
}
BENCHMARK(BM_CollectNameMatches_WholeIndex)->Unit(benchmark::kMicrosecond);

// The name search of `typed`, its matches as a counter.
void NameSearch(benchmark::State& state, std::string_view typed) {
  Loaded db;
  const PlayerReader reader = db.FileReader();
  OrFault<std::vector<PlayerMatch>> found = std::vector<PlayerMatch>{};
  for (auto _ : state) {
    found = CollectNameMatches(db.tables, typed, reader);
    benchmark::DoNotOptimize(found);
  }
  state.counters["matches"] = Count(found);
}

// The first letters of a last name as spelled: "Baa" begins 26 of them.
void BM_NameSearch_Prefix(benchmark::State& state) { NameSearch(state, "Baa"); }
BENCHMARK(BM_NameSearch_Prefix)->Unit(benchmark::kMicrosecond);

// A full name, first name first: no key begins with it as typed, so the
// keys of both its readings' first letters (F and C) are read.
void BM_NameSearch_FullName(benchmark::State& state) { NameSearch(state, "firstnameaa capaaa"); }
BENCHMARK(BM_NameSearch_FullName)->Unit(benchmark::kMicrosecond);

// The same, last name first with a comma.
void BM_NameSearch_FullNameWithComma(benchmark::State& state) {
  NameSearch(state, "Capaaa, Firstnameaa");
}
BENCHMARK(BM_NameSearch_FullNameWithComma)->Unit(benchmark::kMicrosecond);

// A blank typed in a name that has none: found with blanks left out.
void BM_NameSearch_BlankLeftOut(benchmark::State& state) { NameSearch(state, "cap aab"); }
BENCHMARK(BM_NameSearch_BlankLeftOut)->Unit(benchmark::kMicrosecond);

// The close names of `typed`, which finds nobody.
void CloseNames(benchmark::State& state, std::string_view typed) {
  Loaded db;
  const PlayerReader reader = db.FileReader();
  OrFault<std::vector<std::string>> close = std::vector<std::string>{};
  for (auto _ : state) {
    close = CloseLastNames(db.tables, typed, reader);
    benchmark::DoNotOptimize(close);
  }
  state.counters["names"] = close ? static_cast<double>(close->size()) : -1;
}

// Two letters swapped in a last name: every key long enough is measured
// against it.
void BM_CloseNames_Swap(benchmark::State& state) { CloseNames(state, "cpaaab"); }
BENCHMARK(BM_CloseNames_Swap)->Unit(benchmark::kMicrosecond);

// A slip in four letters, the length of 4,800 of the 5,000 names: the most
// keys measured.
void BM_CloseNames_FourLetters(benchmark::State& state) { CloseNames(state, "bzaa"); }
BENCHMARK(BM_CloseNames_FourLetters)->Unit(benchmark::kMicrosecond);

// A slip in a full name's last name: the whole text and both readings' last
// names are measured against every key.
void BM_CloseNames_FullName(benchmark::State& state) { CloseNames(state, "firstnameaa cpaaab"); }
BENCHMARK(BM_CloseNames_FullName)->Unit(benchmark::kMicrosecond);

// The longest text the field takes, of six words: the most readings.
void BM_CloseNames_LongestText(benchmark::State& state) {
  CloseNames(state, "firstnameaa b c cpaaab jr. d e");
}
BENCHMARK(BM_CloseNames_LongestText)->Unit(benchmark::kMicrosecond);

void BM_CollectSetPlayers_200(benchmark::State& state) {
  Loaded db;
  const PlayerReader reader = db.FileReader();
  OrFault<std::vector<PlayerMatch>> found = std::vector<PlayerMatch>{};
  for (auto _ : state) {
    found = CollectSetPlayers(db.tables, 1988, 9, reader);
    benchmark::DoNotOptimize(found);
  }
  state.counters["players"] = Count(found);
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
    OpenDataFiles(Folder().path(), db.files);
    state.ResumeTiming();
    benchmark::DoNotOptimize(scan(db.tables, reader));
  }
}

void BM_CollectNameMatches_200_FirstAfterOpening(benchmark::State& state) {
  FirstAfterOpening(state, [](const CardTables& tables, const PlayerReader& reader) {
    return CollectNameMatches(tables, "CAP", reader);
  });
}
BENCHMARK(BM_CollectNameMatches_200_FirstAfterOpening)->Unit(benchmark::kMicrosecond);

void BM_CollectSetPlayers_200_FirstAfterOpening(benchmark::State& state) {
  FirstAfterOpening(state, [](const CardTables& tables, const PlayerReader& reader) {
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
  OrFault<std::vector<PlayerMatch>> found = std::vector<PlayerMatch>{};
  for (auto _ : state) {
    found = CollectSetPlayers(db.tables, 1991, 12, reader);
    benchmark::DoNotOptimize(found);
  }
  state.counters["players"] = Count(found);
}
BENCHMARK(BM_CollectSetPlayers_LastYear)->Unit(benchmark::kMicrosecond);

// The lines of one display box: a player's card in each of the twelve sets,
// from his record and his entries in the year table, one player after
// another.
void BM_CardsShown(benchmark::State& state) {
  Loaded db;
  std::vector<PlayerRecord> players;
  for (std::int16_t recNo = 1; recNo <= db.files.PlayerCount(); ++recNo)
    players.push_back(*ReadPlayerRecord(db.files, recNo));
  std::size_t next = 0;
  for (auto _ : state) {
    const auto recNo = static_cast<std::int16_t>(next + 1);
    benchmark::DoNotOptimize(CardsShown(db.tables, recNo, players[next]));
    next = (next + 1) % players.size();
  }
  state.counters["players"] = static_cast<double>(players.size());
}
BENCHMARK(BM_CardsShown)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
