/*
 * Makes up the card rows of a full database, with names, years and sets all worked out from a
 * running number so that each call gives the same rows, and builds and writes that database.
 */
#include "capacity.h"

#include <array>
#include <map>
#include <stdexcept>

#include "cardfile/records.h"
#include "database.h"
#include "database_files.h"

namespace vantrel::rookdb {
namespace {

constexpr int kPrefixPlayers = 200;
constexpr int kSpecialYear = 1988;
constexpr int kSpecialSet = Number(CardSet::kTopps);

// Three lower-case letters numbering n (0 to 17,575).
std::string Letters(int n) {
  std::string s(3, 'a');
  for (int i = 2; i >= 0; --i) {
    // Fills from the right in base 26: 29 is 1 * 26 + 3, which gives "abd".
    s[static_cast<std::size_t>(i)] = static_cast<char>('a' + n % 26);
    n /= 26;
  }
  return s;
}

}  // namespace

std::vector<CardRow> CapacityRows() {
  std::vector<CardRow> rows;
  std::map<std::pair<int, int>, int> nextCard;  // (year, set) -> next number
  auto add = [&](const std::string& last, const std::string& first, int year, int set) {
    // Numbering from 1 within each year and set keeps any two rows from being duplicates, which
    // BuildDatabase would refuse.
    const int card = ++nextCard[{year, set}];
    rows.push_back({last, first, set, year, card, 0});
  };
  // Sets with no name-index role, for the second cards.
  constexpr std::array<CardSet, 8> kOtherSets = {
      CardSet::kBowman, CardSet::kLeaf,        CardSet::kScore,     CardSet::kScoreTraded,
      CardSet::kTopps,  CardSet::kToppsTraded, CardSet::kUpperDeck, CardSet::kUpperDeckExt};
  for (int i = 0; i < kNameIndexCapacity; ++i) {
    std::string last;
    if (i < kPrefixPlayers) {
      last = "Cap" + Letters(i);
    } else {
      const int j = i - kPrefixPlayers;
      // Player 227 has j = 27 and becomes "Baab". With 5,000 players j / 26 stays below 185, and a
      // name starting with "Cap" would need 390, so the first 200 remain the only ones.
      last = std::string(1, static_cast<char>('A' + j % 26)) + Letters(j / 26);
    }
    const std::string first = "Firstname" + Letters(i).substr(1);
    add(last, first, kFirstYear + (i / 4) % 11,
        Number(kRecordSets[static_cast<std::size_t>(i % 4)]));
    if (i < kPrefixPlayers) {
      add(last, first, kSpecialYear, kSpecialSet);
    } else {
      const int j = i - kPrefixPlayers;
      int year = kFirstYear + j % 11;
      const int set = Number(kOtherSets[static_cast<std::size_t>((j / 11) % 8)]);
      // At j = 51 the year is 1988 and the set Topps; moving the card to 1989 leaves that year's
      // set to the first 200 players.
      if (year == kSpecialYear && set == kSpecialSet) year = kSpecialYear + 1;
      add(last, first, year, set);
    }
  }
  return rows;
}

void WriteCapacityDatabase(const std::filesystem::path& dir) {
  const BuildOutcome built = BuildDatabase(CapacityRows());
  if (!built.db) {
    throw std::runtime_error("capacity database: " + (built.errors.empty()
                                                          ? std::string("build failed")
                                                          : built.errors.front().message));
  }
  WriteDatabase(*built.db, dir);
}

}  // namespace vantrel::rookdb
