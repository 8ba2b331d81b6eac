#include "cards/owned_cards.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "cardfile/card_sets.h"
#include "cardfile/name_forms.h"
#include "cardfile/records.h"
#include "cardfile/text_forms.h"

namespace vantrel {
namespace {

bool LastNamesAgree(std::string_view a, std::string_view b) {
  const std::string folded = FoldedLastName(a);
  return !folded.empty() && folded == FoldedLastName(b);
}

bool PartsAgree(std::string_view last, std::string_view first, std::string_view lastName,
                std::string_view firstName) {
  return LastNamesAgree(last, lastName) && FirstNamesAgree(first, firstName);
}

// The words of a name, parted by blanks and commas.
std::vector<std::string_view> BlankParted(std::string_view name) {
  std::vector<std::string_view> words;
  std::size_t pos = 0;
  while (pos < name.size()) {
    const std::size_t start = name.find_first_not_of(" \t,", pos);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(name.find_first_of(" \t,", start), name.size());
    words.push_back(name.substr(start, end - start));
    pos = end;
  }
  return words;
}

std::string Joined(std::span<const std::string_view> words) {
  std::string text;
  for (const std::string_view word : words) text.append(text.empty() ? "" : " ").append(word);
  return text;
}

// One column's name as "Last, First" (at either comma), as the last name
// alone, or as "First Last" parted after any of its words.
bool WholeNameAgrees(std::string_view whole, std::string_view lastName,
                     std::string_view firstName) {
  for (const std::size_t comma : {whole.find(','), whole.rfind(',')}) {
    if (comma != std::string_view::npos &&
        PartsAgree(whole.substr(0, comma), whole.substr(comma + 1), lastName, firstName)) {
      return true;
    }
  }
  if (LastNamesAgree(whole, lastName)) return true;
  const std::vector<std::string_view> words = BlankParted(whole);
  const std::span<const std::string_view> all(words);
  for (std::size_t split = 1; split < words.size(); ++split) {
    if (PartsAgree(Joined(all.subspan(split)), Joined(all.first(split)), lastName, firstName))
      return true;
  }
  return false;
}

// "1989 Upper Deck 1", "1984 Fleer Update U27".
std::string CardText(int setNumber, int year, int cardNo) {
  const auto set = CardSetByNumber(setNumber);
  return std::to_string(year) + " " + std::string(set ? set->name : "") + " " +
         MarkedCardNo(cardNo, setNumber);
}

}  // namespace

bool NamesAgree(const RowName& name, std::string_view lastName, std::string_view firstName) {
  if (name.Empty()) return true;
  if (!name.wholeName.empty()) return WholeNameAgrees(name.wholeName, lastName, firstName);
  return PartsAgree(name.lastName, name.firstName, lastName, firstName);
}

CardFinder::CardFinder(const CardTables& tables, PlayerReader readPlayer)
    : tables_(tables), readPlayer_(std::move(readPlayer)) {}

void CardFinder::IndexPlaces() const {
  const std::span<const YearEntry> entries = tables_.YearTable();
  // The cards of one place together, in the table's order: a sort of each
  // entry's place (16 bits a part) and index, one word each (the table
  // holds at most kYearTableCapacity entries).
  static_assert(kYearTableCapacity <= 0x10000);
  std::vector<std::uint64_t> order;
  order.reserve(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const YearEntry& e = entries[i];
    order.push_back(std::uint64_t{static_cast<std::uint16_t>(e.setNumber)} << 48 |
                    std::uint64_t{static_cast<std::uint16_t>(e.year)} << 32 |
                    std::uint64_t{static_cast<std::uint16_t>(e.cardNo)} << 16 | i);
  }
  std::sort(order.begin(), order.end());
  byPlace_.reserve(entries.size());
  for (const std::uint64_t key : order) {
    const YearEntry& e = entries[key & 0xFFFF];
    byPlace_.push_back({e.playerRecNo, e.setNumber, e.year, e.cardNo});
  }
  // Each place's run in a table at most half full, so that a collection's
  // rows find theirs in a probe or two.
  std::size_t size = 16;
  while (size < 2 * byPlace_.size()) size *= 2;
  runs_.resize(size);
  for (std::size_t first = 0; first < byPlace_.size();) {
    const CardPlace place = CardPlace::Of(byPlace_[first]);
    std::size_t last = first + 1;
    while (last < byPlace_.size() && CardPlace::Of(byPlace_[last]) == place) ++last;
    std::size_t slot = Hash(place) & (size - 1);
    while (runs_[slot].count != 0) slot = (slot + 1) & (size - 1);
    runs_[slot] = {place, static_cast<std::uint32_t>(first),
                   static_cast<std::uint32_t>(last - first)};
    first = last;
  }
}

std::size_t CardFinder::Hash(const CardPlace& place) {
  std::uint64_t h = static_cast<std::uint32_t>(place.setNumber) * 0x9E3779B97F4A7C15ULL;
  h ^= static_cast<std::uint32_t>(place.year) * 0xC2B2AE3D27D4EB4FULL;
  h ^= static_cast<std::uint32_t>(place.cardNo) * 0x165667B19E3779F9ULL;
  return static_cast<std::size_t>(h ^ (h >> 29));
}

std::span<const CardKey> CardFinder::CardsAt(const CardPlace& place) const {
  if (runs_.empty()) IndexPlaces();
  const std::size_t mask = runs_.size() - 1;
  for (std::size_t slot = Hash(place) & mask; runs_[slot].count != 0; slot = (slot + 1) & mask) {
    if (runs_[slot].place == place)
      return std::span<const CardKey>(byPlace_).subspan(runs_[slot].first, runs_[slot].count);
  }
  return {};
}

const CardFinder::Names* CardFinder::NamesOf(std::int16_t playerRecNo) const {
  if (const auto at = names_.find(playerRecNo); at != names_.end()) return &at->second;
  // A record that cannot be read now is not taken for one without names.
  const std::optional<PlayerRecord> player = readPlayer_(playerRecNo);
  if (!player) return nullptr;
  const CardRow row = OwnedCardOfPlayer(*player, 0, 0, 0);
  return &names_.emplace(playerRecNo, Names{row.lastName, row.firstName}).first->second;
}

std::optional<CardKey> CardFinder::ExactlyNamed(std::span<const CardKey> cards,
                                                std::string_view lastName,
                                                std::string_view firstName) const {
  std::optional<CardKey> found;
  for (const CardKey& key : cards) {
    const Names* names = NamesOf(key.playerRecNo);
    if (!names || lastName != names->lastName || firstName != names->firstName) continue;
    if (found) return std::nullopt;  // two of one name: the name says no more
    found = key;
  }
  return found;
}

std::optional<CardRow> CardFinder::RowOf(const CardKey& card) const {
  const Names* names = NamesOf(card.playerRecNo);
  if (!names) return std::nullopt;
  return CardRow{names->lastName, names->firstName, card.setNumber, card.year, card.cardNo};
}

std::string CardFinder::OwnersText(std::span<const CardKey> cards) const {
  std::string text;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const Names* names = NamesOf(cards[i].playerRecNo);
    const std::string name = names ? names->firstName + " " + names->lastName : "?";
    text += (i == 0 ? "" : i + 1 == cards.size() ? " and " : ", ") + name;
  }
  return text;
}

RowMatch CardFinder::Match(int setNumber, int year, int cardNo, const RowName& name) const {
  const std::span<const CardKey> there = CardsAt({setNumber, year, cardNo});
  // The name as the database spells it, as a collection's own rows have it,
  // needs no folding.
  if (name.wholeName.empty()) {
    if (const auto exact = ExactlyNamed(there, name.lastName, name.firstName))
      return {RowMatch::Kind::kMatched, *exact, {}};
  }
  const std::string card = CardText(setNumber, year, cardNo);
  if (there.empty())
    return {RowMatch::Kind::kNoSuchCard,
            {},
            "no such card: the card database has no rookie card " + card};
  const std::vector<CardKey> agreeing = Agreeing(there, name);
  if (agreeing.size() == 1) return {RowMatch::Kind::kMatched, agreeing.front(), {}};
  if (agreeing.empty()) {
    return {RowMatch::Kind::kNoSuchCard,
            {},
            "no such card: " + card + " is the rookie card of " + OwnersText(there)};
  }
  return {
      RowMatch::Kind::kSeveral,
      {},
      "several players could be meant: " + card + " is the rookie card of " + OwnersText(agreeing)};
}

std::vector<CardKey> CardFinder::Agreeing(std::span<const CardKey> cards,
                                          const RowName& name) const {
  std::vector<CardKey> agreeing;
  for (const CardKey& key : cards) {
    const Names* names = NamesOf(key.playerRecNo);
    if (names && NamesAgree(name, names->lastName, names->firstName)) agreeing.push_back(key);
  }
  return agreeing;
}

RowMatch CardFinder::Match(const CardRow& row) const {
  return Match(row.setNumber, row.year, row.cardNo, RowName{row.lastName, row.firstName, {}});
}

std::optional<CardKey> CardFinder::CardOf(const CardRow& row) const {
  const std::span<const CardKey> there = CardsAt(CardPlace::Of(row));
  if (there.empty()) return std::nullopt;
  if (const auto exact = ExactlyNamed(there, row.lastName, row.firstName)) return exact;
  const std::vector<CardKey> agreeing = Agreeing(there, RowName{row.lastName, row.firstName, {}});
  if (agreeing.size() != 1) return std::nullopt;
  return agreeing.front();
}

OwnedCards::OwnedCards(std::span<const CollectionRow> rows, const CardFinder& finder) {
  Count(rows, finder, 1);
}

void OwnedCards::Count(std::span<const CollectionRow> rows, const CardFinder& finder, int sign) {
  std::vector<std::pair<CardKey, int>> counted;
  for (const CollectionRow& row : rows) {
    const std::optional<CardKey> card = finder.CardOf(row.card);
    if (!card) {
      unmatched_ += sign;
    } else if (row.copies > 0) {
      counted.emplace_back(*card, sign * row.copies);
    }
  }
  if (counted.empty()) return;
  // Merged into the cards counted before, in card order: a sort of the new
  // and one pass over both.
  const auto byCard = [](const auto& a, const auto& b) { return a.first < b.first; };
  std::stable_sort(counted.begin(), counted.end(), byCard);
  std::vector<std::pair<CardKey, int>> merged;
  merged.reserve(copies_.size() + counted.size());
  std::merge(copies_.begin(), copies_.end(), counted.begin(), counted.end(),
             std::back_inserter(merged), byCard);
  copies_.clear();
  for (const auto& [card, copies] : merged) {
    if (!copies_.empty() && copies_.back().first == card) {
      copies_.back().second += copies;
    } else {
      copies_.emplace_back(card, copies);
    }
  }
  std::erase_if(copies_, [](const auto& card) { return card.second <= 0; });
}

void OwnedCards::Recount(std::span<const CollectionRow> before,
                         std::span<const CollectionRow> after, const CardFinder& finder) {
  Count(before, finder, -1);
  Count(after, finder, 1);
}

int OwnedCards::Copies(const CardKey& card) const {
  const auto at =
      std::lower_bound(copies_.begin(), copies_.end(), card,
                       [](const auto& owned, const CardKey& key) { return owned.first < key; });
  return at != copies_.end() && at->first == card ? at->second : 0;
}

std::vector<CollectionRow> RowsAt(std::span<const CollectionRow> rows,
                                  std::span<const CardPlace> places) {
  std::vector<CollectionRow> at;
  for (const CollectionRow& row : rows) {
    if (std::find(places.begin(), places.end(), CardPlace::Of(row.card)) != places.end())
      at.push_back(row);
  }
  return at;
}

std::vector<SetSummary> SummarizeCollection(const CardTables& tables,
                                            const std::vector<YearSets>& pairs,
                                            const OwnedCards& owned) {
  std::map<std::pair<int, int>, SetSummary> counted;
  for (const YearEntry& entry : tables.YearTable()) {
    SetSummary& set = counted[{entry.year, entry.setNumber}];
    ++set.total;
    const CardKey key{entry.playerRecNo, entry.setNumber, entry.year, entry.cardNo};
    if (owned.Copies(key) > 0) ++set.owned;
  }
  std::vector<SetSummary> summary;
  for (int year = kFirstYear; year <= kLastYear; ++year) {
    for (const CardSetInfo& set : FindYearSets(pairs, std::to_string(year))) {
      const SetSummary& count = counted[{year, set.SetNumber()}];
      summary.push_back({year, set.SetNumber(), count.owned, count.total});
    }
  }
  return summary;
}

std::string ShareText(int owned, int total) {
  if (total <= 0) return "-";
  const long percent = 100L * owned / total;
  if (percent == 0 && owned > 0) return "<1%";
  return std::to_string(percent) + "%";
}

int ShareCells(int owned, int total, int cells) {
  if (total <= 0 || owned <= 0) return 0;
  return std::max(1, static_cast<int>(static_cast<long>(cells) * owned / total));
}

std::string UnmatchedRowsText(const std::filesystem::path& path, int count) {
  return path.string() + ": " + std::to_string(count) + (count == 1 ? " row names" : " rows name") +
         " no card of this card database; " + (count == 1 ? "it is" : "they are") + " kept as " +
         (count == 1 ? "it stands" : "they stand");
}

std::vector<CardKey> SetCardKeys(std::span<const PlayerMatch> players, int setNumber, int year) {
  std::vector<CardKey> cards;
  cards.reserve(players.size());
  for (const PlayerMatch& match : players) {
    cards.push_back({match.playerRecNo, static_cast<std::int16_t>(setNumber),
                     static_cast<std::int16_t>(year), match.cardNo});
  }
  return cards;
}

std::vector<int> CopiesOf(const OwnedCards& owned, std::span<const CardKey> cards) {
  std::vector<int> copies;
  copies.reserve(cards.size());
  for (const CardKey& card : cards) copies.push_back(owned.Copies(card));
  return copies;
}

namespace {

// The card each row names (none where it names none), and the copies the
// rows hold of each card. Each row is matched once, whatever the number of
// changes.
struct RowCards {
  std::vector<std::optional<CardKey>> keys;
  std::map<CardKey, int> copies;
};

// Only the rows at the places of the changed cards can name one of them.
RowCards CardsOfRows(const CardFinder& finder, const std::vector<CollectionRow>& rows,
                     const std::vector<CopiesChange>& changes) {
  RowCards cards;
  cards.keys.resize(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const CardPlace place = CardPlace::Of(rows[i].card);
    if (std::none_of(changes.begin(), changes.end(), [&](const CopiesChange& change) {
          return CardPlace::Of(change.card) == place;
        }))
      continue;
    const std::optional<CardKey> card = finder.CardOf(rows[i].card);
    if (!card) continue;
    cards.keys[i] = *card;
    cards.copies[*card] += rows[i].copies;
  }
  return cards;
}

// The copies each changed card is to have, one change after another from
// what the rows hold; a card left as it was is none of them.
std::map<CardKey, int> WantedCopies(const std::vector<CopiesChange>& changes,
                                    std::map<CardKey, int>& had) {
  std::map<CardKey, int> wanted;
  for (const CopiesChange& change : changes) {
    const auto before = wanted.find(change.card);
    const int now = before != wanted.end() ? before->second : had[change.card];
    wanted[change.card] = std::clamp(change.count(now), 0, kMostCopies);
  }
  std::erase_if(wanted, [&had](const auto& card) { return card.second == had[card.first]; });
  return wanted;
}

// The rows of the wanted cards, as the database names them. A card whose
// player cannot be read now is left out of `wanted`, and keeps its rows:
// nothing is taken off that cannot be written again.
std::map<CardKey, CardRow> NamedCards(const CardFinder& finder, std::map<CardKey, int>& wanted) {
  std::map<CardKey, CardRow> named;
  std::erase_if(wanted, [&](const auto& card) {
    std::optional<CardRow> row = finder.RowOf(card.first);
    if (row) named.emplace(card.first, std::move(*row));
    return !row;
  });
  return named;
}

}  // namespace

Collection::RowsEdit CopiesEdit(const CardFinder& finder, std::vector<CopiesChange> changes) {
  return [&finder, changes = std::move(changes)](std::vector<CollectionRow>& rows) {
    RowCards cards = CardsOfRows(finder, rows, changes);
    std::map<CardKey, int> wanted = WantedCopies(changes, cards.copies);
    const std::map<CardKey, CardRow> named = NamedCards(finder, wanted);
    if (wanted.empty()) return false;
    // The rows of the changed cards go, the others keep their order, and
    // the changed cards' new rows come at the end.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const std::optional<CardKey>& key = cards.keys[i];
      if (key && wanted.contains(*key)) continue;
      if (kept != i) rows[kept] = std::move(rows[i]);
      ++kept;
    }
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(kept), rows.end());
    for (const auto& [card, copies] : wanted)
      if (copies > 0) rows.push_back(MadeRow(named.at(card), copies));
    return true;
  };
}

OwnedCollection::OwnedCollection(Collection& collection, const CardTables& tables,
                                 PlayerReader readPlayer)
    : collection_(collection), finder_(tables, std::move(readPlayer)) {}

std::optional<CollectionFault> OwnedCollection::Reload() {
  if (auto fault = collection_.Load()) return fault;
  if (collection_.Readings() != readings_) {
    owned_ = OwnedCards(collection_.Rows(), finder_);
    readings_ = collection_.Readings();
  }
  return std::nullopt;
}

std::optional<CollectionFault> OwnedCollection::Change(std::vector<CopiesChange> changes,
                                                       const std::function<bool()>& wait) {
  std::vector<CardPlace> places;
  places.reserve(changes.size());
  for (const CopiesChange& change : changes) places.push_back(CardPlace::Of(change.card));
  const std::vector<CollectionRow> before = RowsAt(collection_.Rows(), places);
  auto fault = collection_.Edit(CopiesEdit(finder_, std::move(changes)), wait);
  if (collection_.Readings() != readings_) {
    owned_ = OwnedCards(collection_.Rows(), finder_);
    readings_ = collection_.Readings();
  } else {
    owned_.Recount(before, RowsAt(collection_.Rows(), places), finder_);
  }
  return fault;
}

}  // namespace vantrel
