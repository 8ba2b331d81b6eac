// Marking one card in a collection file, as a screen marks it: whether the
// card is owned, then the change written (read again under the lock,
// changed, synced and renamed into place). The first card of the file is
// taken off and put back, ROUNDS times each; prints the median wall-clock
// time of one mark in microseconds. Under callgrind, MarkOnce is the
// function to collect (--toggle-collect='*MarkOnce*').
//
//   mark_card COLLECTION_FILE ROUNDS

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "cardfile/collection_file.h"

namespace {

using Clock = std::chrono::steady_clock;

// One mark: the card's state asked, then turned.
[[gnu::noinline]] bool MarkOnce(vantrel::Collection& collection, const vantrel::CardRow& card) {
  const bool owned = collection.Owns(card);
  return !collection.SetOwned(card, !owned);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mark_card COLLECTION_FILE ROUNDS\n");
    return 2;
  }
  vantrel::Collection collection(argv[1]);
  if (const auto fault = collection.Load(); fault || collection.Rows().empty()) {
    std::fprintf(stderr, "mark_card: %s cannot be used\n", argv[1]);
    return 1;
  }
  const vantrel::CardRow card = collection.Rows().front().card;
  const int rounds = std::max(1, std::atoi(argv[2]));
  std::vector<double> times;
  for (int i = 0; i < 2 * rounds; ++i) {
    const auto start = Clock::now();
    if (!MarkOnce(collection, card)) {
      std::fprintf(stderr, "mark_card: a mark of %s failed\n", argv[1]);
      return 1;
    }
    times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  std::printf("%.0f\n", times[times.size() / 2]);
  return 0;
}
