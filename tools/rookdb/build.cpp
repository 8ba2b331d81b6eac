/*
 * Turns the rows of a checklist into the records of the card database and reports what will not
 * fit. BuildFromChecklist parses the text, hands the rows to BuildDatabase and writes the result
 * only if neither step found an error. BuildDatabase groups the rows by player, numbers the
 * players in name order, then derives the year entries from those numbers and the sets of each
 * year from the entries, so the steps cannot change places. The grouped cards are pointers into
 * the caller's rows, which must stay unchanged until the build ends. CapacityWarnings looks
 * through a finished database for groups too large for one search.
 */
#include "database.h"

#include <algorithm>
#include <array>
#include <map>
#include <tuple>

#include "base/ascii.h"
#include "base/cp437.h"
#include "database_files.h"

namespace vantrel::rookdb {
namespace {

// The capital letter a code page 437 character sorts as: ASCII letters
// without case, accented letters as their base letter; others as themselves.
constexpr std::array<unsigned char, 256> MakeFoldTable() {
  std::array<unsigned char, 256> fold{};
  for (int i = 0; i < 256; ++i) fold[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i);
  for (int c = 'a'; c <= 'z'; ++c)
    fold[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c - 32);
  // Character i gives the sorting of code 128 + i: character 1 is U, so code 129 sorts as U. The
  // literal is split before "AIOUNN" because \x9F followed directly by A would be read as one
  // longer hex escape.
  constexpr const char* kAccented =  // code page 437 128-165
      "CUEAAAACEEEIIIAAE\x91\x92OOOUUYOU\x9B\x9C\x9D\x9E\x9F"
      "AIOUNN";
  for (int i = 0; kAccented[i] != '\0'; ++i) {
    fold[128 + static_cast<std::size_t>(i)] = static_cast<unsigned char>(kAccented[i]);
  }
  return fold;
}
constexpr auto kFold = MakeFoldTable();

int CompareFolded(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    // The cast matters: where char is signed, a code above 127 would be a negative index.
    const int ca = kFold[static_cast<unsigned char>(a[i])];
    const int cb = kFold[static_cast<unsigned char>(b[i])];
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  // When one name is the start of the other, the shorter comes first: Ann before Anna.
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return 0;
}

int CompareBytes(std::string_view a, std::string_view b) {
  const int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// The checklist's players in order of first appearance, each with his cards.
struct Players {
  std::vector<std::pair<std::string, std::string>> names;  // last, first
  // Entry i belongs to the player names[i].
  std::vector<std::vector<const CardRow*>> cardsOf;
};

// The rows by player. A row listed twice, and a row beyond a capacity of the
// format (the year table; the name index, which lists every player), is an
// error.
Players GatherPlayers(const std::vector<CardRow>& rows, std::vector<Diagnostic>& errors) {
  auto fail = [&](int line, std::string message) { errors.push_back({line, std::move(message)}); };
  Players players;
  std::map<std::pair<std::string, std::string>, std::size_t> playerOf;
  std::map<std::tuple<std::string, std::string, int, int, int>, int> seen;
  std::size_t cardCount = 0;
  for (const auto& row : rows) {
    // Names are told apart byte for byte here, so Smith and SMITH are two players.
    const auto key =
        std::make_tuple(row.lastName, row.firstName, row.setNumber, row.year, row.cardNo);
    if (const auto it = seen.find(key); it != seen.end()) {
      fail(row.line, "duplicate of line " + std::to_string(it->second));
      continue;
    }
    seen.emplace(key, row.line);
    // Testing for exactly one past the capacity reports the overflow once, at the first row that
    // does not fit; later rows are still looked through for duplicates.
    if (++cardCount == static_cast<std::size_t>(kYearTableCapacity) + 1) {
      fail(row.line, "more than " + std::to_string(kYearTableCapacity) +
                         " cards: the year table holds no more");
    }
    // emplace leaves a known player alone and gives his old position; a new one gets the next free
    // position, which is where his name and card list are then added.
    auto [it, added] =
        playerOf.emplace(std::make_pair(row.lastName, row.firstName), players.names.size());
    if (added) {
      players.names.emplace_back(row.lastName, row.firstName);
      players.cardsOf.emplace_back();
      if (players.names.size() == static_cast<std::size_t>(kNameIndexCapacity) + 1) {
        fail(row.line, "more than " + std::to_string(kNameIndexCapacity) +
                           " players: the name index holds no more");
      }
    }
    players.cardsOf[it->second].push_back(&row);
  }
  return players;
}

// A player's record: in each set his earliest card (by year, then number).
PlayerRecord RecordOf(const Players& players, std::size_t player) {
  PlayerRecord record;
  record.lastName = players.names[player].first;
  record.firstName = players.names[player].second;
  for (const CardRow* card : players.cardsOf[player]) {
    SetCard& pair = record.sets[static_cast<std::size_t>(card->setNumber - 1)];
    const SetCard candidate{static_cast<std::int16_t>(card->year),
                            static_cast<std::int16_t>(card->cardNo)};
    // Year 0 marks a set without a card so far. Cards 1987 no. 20 and 1986 no. 300 leave 1986 no.
    // 300; within one year the lower number wins.
    if (pair.year == 0 ||
        std::tie(candidate.year, candidate.cardNo) < std::tie(pair.year, pair.cardNo)) {
      pair = candidate;
    }
  }
  return record;
}

// Numbers the players in name order into db.players and lists them all, in
// that order, in db.index; returns each player's record number.
std::vector<std::int16_t> NumberPlayers(const Players& players, Database& db) {
  // order holds positions in names, so sorting moves numbers and not the players. If Young came
  // first and Aaron second, order becomes {1, 0} and recNoOf {2, 1}: Young is record 2.
  std::vector<std::size_t> order(players.names.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  const auto& names = players.names;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return ComparePlayers(names[a].first, names[a].second, names[b].first, names[b].second) < 0;
  });
  std::vector<std::int16_t> recNoOf(names.size());
  for (std::size_t n = 0; n < order.size(); ++n) {
    const std::size_t player = order[n];
    recNoOf[player] = static_cast<std::int16_t>(n + 1);
    PlayerRecord record = RecordOf(players, player);
    // The key must be taken before the record is moved into db.players on the next line.
    db.index.push_back({PadField(record.lastName, kNameKeyLength), recNoOf[player]});
    db.players.push_back(std::move(record));
  }
  return recNoOf;
}

// Every card of the checklist, by year, set and number.
std::vector<YearEntry> YearEntries(const Players& players,
                                   const std::vector<std::int16_t>& recNoOf) {
  std::vector<YearEntry> years;
  for (std::size_t player = 0; player < players.names.size(); ++player) {
    for (const CardRow* card : players.cardsOf[player]) {
      years.push_back({static_cast<std::int16_t>(card->year), recNoOf[player],
                       static_cast<std::int16_t>(card->setNumber),
                       static_cast<std::int16_t>(card->cardNo)});
    }
  }
  // Record numbers follow name order, so they break ties by name.
  std::sort(years.begin(), years.end(), [](const YearEntry& a, const YearEntry& b) {
    return std::tie(a.year, a.setNumber, a.cardNo, a.playerRecNo) <
           std::tie(b.year, b.setNumber, b.cardNo, b.playerRecNo);
  });
  return years;
}

// For each year, the sets of its cards, in set-number order.
std::vector<YearSets> IssuedSets(const std::vector<YearEntry>& years) {
  // The year and set number serve as indexes, so a row must lie within kFirstYear to kLastYear and
  // 1 to kSetCount.
  std::array<std::array<bool, kSetCount>, kYearCount> issued{};
  for (const auto& entry : years) {
    issued[static_cast<std::size_t>(entry.year - kFirstYear)]
          [static_cast<std::size_t>(entry.setNumber - 1)] = true;
  }
  std::vector<YearSets> cardMfg;
  for (int year = kFirstYear; year <= kLastYear; ++year) {
    // A year without cards still gets its pair, with no codes.
    YearSets pair{std::to_string(year), ""};
    for (const auto& set : CardSets()) {
      if (issued[static_cast<std::size_t>(year - kFirstYear)]
                [static_cast<std::size_t>(set.SetNumber() - 1)]) {
        pair.setCodes += set.code;
      }
    }
    cardMfg.push_back(std::move(pair));
  }
  return cardMfg;
}

}  // namespace

// Letter case and accents count only when both names are otherwise equal: SMITH, Bob comes after
// Smith, Al because the first names decide before the bytes are looked at. The result is 0 only
// for identical names, so the players' order does not depend on the order of the rows.
int ComparePlayers(std::string_view lastA, std::string_view firstA, std::string_view lastB,
                   std::string_view firstB) {
  if (int c = CompareFolded(lastA, lastB)) return c;
  if (int c = CompareFolded(firstA, firstB)) return c;
  if (int c = CompareBytes(lastA, lastB)) return c;
  return CompareBytes(firstA, firstB);
}

BuildOutcome BuildDatabase(const std::vector<CardRow>& rows) {
  BuildOutcome outcome;
  const Players players = GatherPlayers(rows, outcome.errors);
  if (!outcome.errors.empty()) return outcome;
  Database db;
  const std::vector<std::int16_t> recNoOf = NumberPlayers(players, db);
  db.years = YearEntries(players, recNoOf);
  db.cardMfg = IssuedSets(db.years);
  outcome.db = std::move(db);
  return outcome;
}

std::vector<std::string> CapacityWarnings(const Database& db) {
  std::vector<std::string> warnings;
  std::map<std::string, int> prefixes;
  for (const auto& entry : db.index) {
    ++prefixes[AsciiUpper(std::string_view(entry.nameKey).substr(0, 3))];
  }
  for (const auto& [prefix, count] : prefixes) {
    if (count > kMatchCapacity) {
      warnings.push_back(std::to_string(count) + " players' last names begin with \"" +
                         Cp437ToUtf8(prefix) + "\": a name search shows at most " +
                         std::to_string(kMatchCapacity));
    }
  }
  std::map<std::pair<int, int>, int> perSetYear;
  for (const auto& entry : db.years) ++perSetYear[{entry.year, entry.setNumber}];
  for (const auto& [key, count] : perSetYear) {
    if (count > kMatchCapacity) {
      // An unknown set number is printed as the number itself.
      const auto set = CardSetByNumber(key.second);
      warnings.push_back(std::to_string(key.first) + " " +
                         (set ? std::string(set->name) : std::to_string(key.second)) + " has " +
                         std::to_string(count) + " cards: a year search lists at most " +
                         std::to_string(kMatchCapacity));
    }
  }
  return warnings;
}

BuildOutcome BuildFromChecklist(std::string_view csv, const std::filesystem::path& dir) {
  ChecklistParse parsed = ParseChecklist(csv);
  // The rows that did parse are built even when others failed, so that one run reports duplicates
  // and capacity faults along with the parse errors.
  BuildOutcome built = BuildDatabase(parsed.rows);
  if (parsed.rows.empty() && parsed.errors.empty()) {
    parsed.errors.push_back({0, "the checklist holds no cards"});
  }
  if (!parsed.errors.empty()) {
    // A database built from only part of the checklist is dropped. Parse errors go in front and
    // the sort is stable, so on one line they come before build errors.
    built.db.reset();
    built.errors.insert(built.errors.begin(), parsed.errors.begin(), parsed.errors.end());
    std::stable_sort(built.errors.begin(), built.errors.end(),
                     [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
  }
  if (built.db) WriteDatabase(*built.db, dir);
  return built;
}

}  // namespace vantrel::rookdb
