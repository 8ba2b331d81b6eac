// Marking one card in a collection file, as a screen marks it: whether the
// card is owned, then the change made (the file read again under the lock
// only when another program wrote it, the rows changed, written, synced and
// renamed into place, and the copies of the card's place counted again).
// The first card of the file that names a card of the database is taken
// off and put back, ROUNDS times each; prints the median wall-clock time of
// one mark in microseconds. Under callgrind, MarkOnce is the function to
// collect (--toggle-collect='*MarkOnce*').
//
//   mark_card DATABASE_DIR COLLECTION_FILE ROUNDS

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "cardfile/collection_file.h"
#include "cards/database.h"
#include "cards/owned_cards.h"

namespace {

using Clock = std::chrono::steady_clock;

// One mark: the card's copies asked, then turned.
[[gnu::noinline]] bool MarkOnce(vantrel::OwnedCollection& owned, const vantrel::CardKey& card) {
  const int copies = owned.Owned().Copies(card);
  return !owned.Change({{card, [copies](int) { return copies > 0 ? 0 : 1; }}});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: mark_card DATABASE_DIR COLLECTION_FILE ROUNDS\n");
    return 2;
  }
  vantrel::DataFiles files;
  vantrel::ProgressState progress;
  const vantrel::OpenedFiles opened = vantrel::OpenForSearch(argv[1], files, {});
  std::optional<vantrel::OrFault<vantrel::CardTables>> tables;
  if (!opened.fault) tables.emplace(vantrel::ReadTables(files, progress, {}));
  if (!tables || !*tables) {
    std::fprintf(stderr, "mark_card: the database in %s cannot be read\n", argv[1]);
    return 1;
  }
  vantrel::Collection collection(argv[2]);
  vantrel::OwnedCollection owned(collection, **tables, [&files](std::int16_t recNo) {
    return ReadPlayerRecord(files, recNo);
  });
  if (owned.Reload() || owned.Owned().All().empty()) {
    std::fprintf(stderr, "mark_card: %s cannot be used, or names no card\n", argv[2]);
    return 1;
  }
  const vantrel::CardKey card = owned.Owned().All().front().first;
  const int rounds = std::max(1, std::atoi(argv[3]));
  std::vector<double> times;
  for (int i = 0; i < 2 * rounds; ++i) {
    const auto start = Clock::now();
    if (!MarkOnce(owned, card)) {
      std::fprintf(stderr, "mark_card: a mark of %s failed\n", argv[2]);
      return 1;
    }
    times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  std::printf("%.0f\n", times[times.size() / 2]);
  return 0;
}
