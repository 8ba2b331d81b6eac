#pragma once
// The program's tables of the card database: read once at start-up and kept
// for the whole run, indexed from 0 (entry n of a file at [n - 1]).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "cardfile/records.h"

namespace vantrel {

// Each player's entries in the year table, found by his record number
// without a scan of the table: a chain of positions for each player, made
// in one pass as the table is read.
class PlayerCardIndex {
 public:
  // The positions of one player's entries, in table order.
  class Entries {
   public:
    class Iterator {
     public:
      std::uint16_t operator*() const { return at_; }
      Iterator& operator++() {
        at_ = next_[at_];
        return *this;
      }
      bool operator==(const Iterator&) const = default;

     private:
      friend class Entries;
      Iterator(std::uint16_t at, const std::uint16_t* next) : at_(at), next_(next) {}
      std::uint16_t at_;
      const std::uint16_t* next_;
    };
    // NOLINTBEGIN(readability-identifier-naming): the names a range-for takes.
    Iterator begin() const { return {first_, next_}; }
    Iterator end() const { return {kNone, next_}; }
    // NOLINTEND(readability-identifier-naming)

   private:
    friend class PlayerCardIndex;
    Entries(std::uint16_t first, const std::uint16_t* next) : first_(first), next_(next) {}
    std::uint16_t first_;
    const std::uint16_t* next_;
  };

  PlayerCardIndex() = default;
  PlayerCardIndex(const PlayerCardIndex& other);
  PlayerCardIndex& operator=(const PlayerCardIndex& other);
  // One moved from is empty.
  PlayerCardIndex(PlayerCardIndex&& other) noexcept;
  PlayerCardIndex& operator=(PlayerCardIndex&& other) noexcept;
  ~PlayerCardIndex() = default;
  // Over `yearTable`, for the records 1 to `players` of ROOK.DAT; an entry
  // naming another record is left out.
  PlayerCardIndex(const std::vector<YearEntry>& yearTable, std::size_t players);
  // Empty, for the records 1 to `players`, with room for `entries` entries
  // of the table, each then added as it is read.
  PlayerCardIndex(std::size_t players, std::size_t entries)
      : players_(players),
        entries_(entries),
        first_(players, kNone),
        last_(std::make_unique_for_overwrite<std::uint16_t[]>(players)),
        next_(std::make_unique_for_overwrite<std::uint16_t[]>(entries)) {}

  // Adds entries to the index: entry `position` of the table, of player
  // `playerRecNo`, which the caller has checked lies in 1 to `players`.
  // Positions come in increasing order, each below the room made. It holds
  // the arrays themselves, so a loop that adds keeps them at hand.
  class Adder {
   public:
    void operator()(std::int16_t playerRecNo, std::uint16_t position) const {
      const auto player = static_cast<std::size_t>(playerRecNo - 1);
      next_[position] = kNone;
      if (first_[player] == kNone) {
        first_[player] = position;
      } else {
        next_[last_[player]] = position;
      }
      last_[player] = position;
    }

   private:
    friend class PlayerCardIndex;
    Adder(std::uint16_t* first, std::uint16_t* last, std::uint16_t* next)
        : first_(first), last_(last), next_(next) {}
    std::uint16_t* first_;
    std::uint16_t* last_;
    std::uint16_t* next_;
  };
  Adder Adding() { return {first_.data(), last_.get(), next_.get()}; }

  // Where player `playerRecNo`'s entries stand in the year table; none for a
  // number the index does not cover.
  Entries EntriesOf(std::int16_t playerRecNo) const;

 private:
  static constexpr std::uint16_t kNone = 0xFFFF;
  static_assert(kYearTableCapacity < kNone, "positions are 16-bit");

  std::size_t players_ = 0;
  std::size_t entries_ = 0;  // the room made
  // Player n's first and last positions at [n - 1] (his last only once he
  // has a first); the position after each entry's at its own.
  std::vector<std::uint16_t> first_;
  std::unique_ptr<std::uint16_t[]> last_;
  std::unique_ptr<std::uint16_t[]> next_;
};

// The name index and the year table as read, and each player's entries in
// the year table. Made once, read only.
class CardTables {
 public:
  CardTables() = default;
  // ROOK.IDX (at most kNameIndexCapacity entries) and YEAR.DAT (at most
  // kYearTableCapacity), with the cards of the records 1 to `players` of
  // ROOK.DAT indexed.
  CardTables(std::vector<IndexEntry> nameIndex, std::vector<YearEntry> yearTable,
             std::size_t players)
      : nameIndex_(std::move(nameIndex)),
        yearTable_(std::move(yearTable)),
        cardsOf_(yearTable_, players) {}
  // The same with the index of each player's entries already made over
  // `yearTable`.
  CardTables(std::vector<IndexEntry> nameIndex, std::vector<YearEntry> yearTable,
             PlayerCardIndex cardsOf)
      : nameIndex_(std::move(nameIndex)),
        yearTable_(std::move(yearTable)),
        cardsOf_(std::move(cardsOf)) {}

  const std::vector<IndexEntry>& NameIndex() const { return nameIndex_; }
  const std::vector<YearEntry>& YearTable() const { return yearTable_; }
  // Where player `playerRecNo`'s entries stand in the year table, in table
  // order.
  PlayerCardIndex::Entries EntriesOf(std::int16_t playerRecNo) const {
    return cardsOf_.EntriesOf(playerRecNo);
  }

 private:
  std::vector<IndexEntry> nameIndex_;
  std::vector<YearEntry> yearTable_;
  PlayerCardIndex cardsOf_;
};

}  // namespace vantrel
