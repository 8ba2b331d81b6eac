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
#include <tuple>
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

  // A card as the collection names it; nothing when its player's record
  // cannot be read.
  std::optional<CardRow> RowOf(const CardKey& card) const;

 private:
  struct Names {
    std::string lastName;  // as the collection names them
    std::string firstName;
  };
  const Names* NamesOf(std::int16_t playerRecNo) const;
  // The one card of `cards` whose player's name is `name` as it stands.
  std::optional<CardKey> ExactlyNamed(const std::vector<CardKey>& cards, const RowName& name) const;
  std::string OwnersText(std::span<const CardKey> cards) const;

  std::map<std::tuple<int, int, int>, std::vector<CardKey>> bySetYearNumber_;
  PlayerReader readPlayer_;
  mutable std::map<std::int16_t, Names> names_;
};

// Whether a row's name is the name of a player (`lastName` and `firstName`
// as the collection names them).
bool NamesAgree(const RowName& name, std::string_view lastName, std::string_view firstName);

// The copies the collection holds of each card of the database, and how many
// of its rows name none.
class OwnedCards {
 public:
  OwnedCards() = default;
  OwnedCards(const Collection& collection, const CardFinder& finder);

  int Copies(const CardKey& card) const;
  // The cards owned, with their copies, in CardKey order.
  const std::map<CardKey, int>& All() const { return copies_; }
  // Rows of the file that name no card of the database.
  int Unmatched() const { return unmatched_; }

 private:
  std::map<CardKey, int> copies_;
  int unmatched_ = 0;
};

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

}  // namespace vantrel
