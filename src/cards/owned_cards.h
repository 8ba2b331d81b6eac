#pragma once
// The collection against the card database: which card of the database each
// row of the collection file names, the copies owned of each card, and the
// changes a mark or an import makes. A row names a card by its set, year and
// number, and by its player's name as the card database spells it or in
// another letter case, without its suffix or punctuation, or with another
// form of the first name; a row that names no card, or could name several,
// names none and is kept as it stands.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "cardfile/cardmfg.h"
#include "cardfile/collection_file.h"
#include "cards/card_tables.h"
#include "cards/queries.h"

namespace vantrel {

// One card of the database: a player's rookie card in a set of a year.
struct CardKey {
  std::int16_t playerRecNo = 0;
  std::int16_t setNumber = 0;
  std::int16_t year = 0;
  std::int16_t cardNo = 0;

  friend auto operator<=>(const CardKey&, const CardKey&) = default;
};

// Where a card stands in its set: the set, year and number a collection row
// names it by. Only rows of a card's place can name it.
struct CardPlace {
  int setNumber = 0;
  int year = 0;
  int cardNo = 0;

  static CardPlace Of(const CardKey& card) { return {card.setNumber, card.year, card.cardNo}; }
  static CardPlace Of(const CardRow& row) { return {row.setNumber, row.year, row.cardNo}; }
  friend auto operator<=>(const CardPlace&, const CardPlace&) = default;
};

// The name a row gives its card's player: a last and a first name apart, or
// one name ("Ken Griffey Jr.", "Griffey Jr., Ken"), or none at all.
struct RowName {
  std::string lastName;
  std::string firstName;
  std::string wholeName;  // one column for the name

  bool Empty() const { return lastName.empty() && firstName.empty() && wholeName.empty(); }
};

// What a row names: a card, or why it names none.
struct RowMatch {
  enum class Kind { kMatched, kNoSuchCard, kSeveral };
  Kind kind = Kind::kNoSuchCard;
  CardKey card{};
  std::string why;  // kNoSuchCard, kSeveral: in a few words
};

// The database's cards by set, year and number, their players' names read
// as they are needed and kept. It keeps references to the tables and reads
// players through `readPlayer`, which must be able to read while it is used.
class CardFinder {
 public:
  CardFinder(const CardTables& tables, PlayerReader readPlayer);

  // The row of `name`'s card numbered `cardNo` in `setNumber` of `year`: the
  // one card there whose player's name is the name (one of another name
  // matches no more: the number says whose card it is), or with no name, the
  // one card there is.
  RowMatch Match(int setNumber, int year, int cardNo, const RowName& name) const;
  // A collection row's card.
  RowMatch Match(const CardRow& row) const;
  // The same card, without the words of why a row names none: for counting
  // a collection's rows.
  std::optional<CardKey> CardOf(const CardRow& row) const;

  // A card as the collection names it; nothing when its player's record
  // cannot be read.
  std::optional<CardRow> RowOf(const CardKey& card) const;

 private:
  struct Names {
    std::string lastName;  // as the collection names them
    std::string firstName;
  };
  const Names* NamesOf(std::int16_t playerRecNo) const;
  // The one card of `cards` whose player's names are these as they stand.
  std::optional<CardKey> ExactlyNamed(std::span<const CardKey> cards, std::string_view lastName,
                                      std::string_view firstName) const;
  // The cards of `cards` whose players' names agree with `name`.
  std::vector<CardKey> Agreeing(std::span<const CardKey> cards, const RowName& name) const;
  std::string OwnersText(std::span<const CardKey> cards) const;

  // The cards of one place, in the year table's order.
  std::span<const CardKey> CardsAt(const CardPlace& place) const;

  // A slot of the table of places: the run of byPlace_ at one place.
  struct PlaceRun {
    CardPlace place;
    std::uint32_t first = 0;
    std::uint32_t count = 0;  // 0: an empty slot
  };
  static std::size_t Hash(const CardPlace& place);

  // Both made at the first look-up: an empty collection needs neither.
  void IndexPlaces() const;

  const CardTables& tables_;
  mutable std::vector<CardKey> byPlace_;  // sorted by place, stably
  mutable std::vector<PlaceRun> runs_;    // open addressing, a power of two in size
  PlayerReader readPlayer_;
  mutable std::unordered_map<std::int16_t, Names> names_;
};

// Whether a row's name is the name of a player (`lastName` and `firstName`
// as the collection names them).
bool NamesAgree(const RowName& name, std::string_view lastName, std::string_view firstName);

// The copies the collection holds of each card of the database, and how many
// of its rows name none.
class OwnedCards {
 public:
  OwnedCards() = default;
  OwnedCards(std::span<const CollectionRow> rows, const CardFinder& finder);
  OwnedCards(const Collection& collection, const CardFinder& finder)
      : OwnedCards(collection.Rows(), finder) {}

  int Copies(const CardKey& card) const;
  // The cards owned, with their copies, in CardKey order.
  const std::vector<std::pair<CardKey, int>>& All() const { return copies_; }
  // Rows of the file that name no card of the database.
  int Unmatched() const { return unmatched_; }

  // Counts again the rows a change made: those of `before`, counted
  // already, give way to those of `after`; what the other rows name stays
  // as it was counted.
  void Recount(std::span<const CollectionRow> before, std::span<const CollectionRow> after,
               const CardFinder& finder);

 private:
  // Adds what `rows` name, `sign` times.
  void Count(std::span<const CollectionRow> rows, const CardFinder& finder, int sign);

  std::vector<std::pair<CardKey, int>> copies_;  // sorted by card, copies above 0
  int unmatched_ = 0;
};

// The rows of `rows` that stand at one of `places`: those that may name a
// card of them.
std::vector<CollectionRow> RowsAt(std::span<const CollectionRow> rows,
                                  std::span<const CardPlace> places);

// The cards owned of one set's rookie cards in one year.
struct SetSummary {
  int year = 0;
  int setNumber = 0;
  int owned = 0;  // cards with a copy at least
  int total = 0;  // the set's rookie cards in the database

  friend bool operator==(const SetSummary&, const SetSummary&) = default;
};

// Each year's sets, in the order CARDMFG.DAT (`pairs`) gives them, with the
// cards the year table holds of each and how many of them are owned.
std::vector<SetSummary> SummarizeCollection(const CardTables& tables,
                                            const std::vector<YearSets>& pairs,
                                            const OwnedCards& owned);

// The share of `owned` in `total` as a summary shows it: whole per cent,
// rounded down ("<1%" for less than one but some, "-" of no cards).
std::string ShareText(int owned, int total);
// How many of a bar's `cells` the share fills: rounded down, but one at
// least for any card owned.
int ShareCells(int owned, int total, int cells);

// "FILE: 3 rows name no card of this card database ..." for `count` such rows
// of the collection file at `path`.
std::string UnmatchedRowsText(const std::filesystem::path& path, int count);

// The cards of the players of `setNumber` in `year`, in the players' order,
// and the copies owned of each.
std::vector<CardKey> SetCardKeys(std::span<const PlayerMatch> players, int setNumber, int year);
std::vector<int> CopiesOf(const OwnedCards& owned, std::span<const CardKey> cards);

// The edit that makes the copies of each card `counts` names what the
// function given for it answers, from the copies the rows hold now: the rows
// of a card changed are made one, named as the database names the card
// (none for no copies); every other row stays as it is.
struct CopiesChange {
  CardKey card;
  std::function<int(int copies)> count;
};
Collection::RowsEdit CopiesEdit(const CardFinder& finder, std::vector<CopiesChange> changes);

// A collection file with the copies it holds of each card of the database,
// kept through its changes: a change counts again only the rows of the
// cards it changed, and the whole file only when it was read anew.
class OwnedCollection {
 public:
  // Players are read as CardFinder reads them; nothing is counted before
  // the first Reload.
  OwnedCollection(Collection& collection, const CardTables& tables, PlayerReader readPlayer);

  const OwnedCards& Owned() const { return owned_; }
  const CardFinder& Finder() const { return finder_; }
  Collection& File() { return collection_; }
  const Collection& File() const { return collection_; }

  // The file read again when it changed (Collection::Load), its rows then
  // counted again (and at the first Reload).
  std::optional<CollectionFault> Reload();
  // Makes the changes (CopiesEdit) through Collection::Edit; the copies are
  // counted as the file then holds them, whether or not they were made.
  std::optional<CollectionFault> Change(std::vector<CopiesChange> changes,
                                        const std::function<bool()>& wait = {});

 private:
  Collection& collection_;
  CardFinder finder_;
  OwnedCards owned_;
  int readings_ = -1;  // the collection's, as last counted
};

}  // namespace vantrel
