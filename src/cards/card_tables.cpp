#include "cards/card_tables.h"

#include <algorithm>
#include <utility>

namespace vantrel {

PlayerCardIndex::PlayerCardIndex(const std::vector<YearEntry>& yearTable, std::size_t players)
    : PlayerCardIndex(players, yearTable.size()) {
  const Adder add = Adding();
  for (std::size_t i = 0; i < yearTable.size(); ++i) {
    const std::int16_t recNo = yearTable[i].playerRecNo;
    if (recNo >= 1 && static_cast<std::size_t>(recNo) <= players)
      add(recNo, static_cast<std::uint16_t>(i));
  }
}

PlayerCardIndex::PlayerCardIndex(const PlayerCardIndex& other)
    : PlayerCardIndex(other.players_, other.entries_) {
  first_ = other.first_;
  std::copy_n(other.last_.get(), players_, last_.get());
  std::copy_n(other.next_.get(), entries_, next_.get());
}

PlayerCardIndex& PlayerCardIndex::operator=(const PlayerCardIndex& other) {
  if (this != &other) *this = PlayerCardIndex(other);
  return *this;
}

PlayerCardIndex::PlayerCardIndex(PlayerCardIndex&& other) noexcept
    : players_(std::exchange(other.players_, 0)),
      entries_(std::exchange(other.entries_, 0)),
      first_(std::move(other.first_)),
      last_(std::move(other.last_)),
      next_(std::move(other.next_)) {}

PlayerCardIndex& PlayerCardIndex::operator=(PlayerCardIndex&& other) noexcept {
  players_ = std::exchange(other.players_, 0);
  entries_ = std::exchange(other.entries_, 0);
  first_ = std::move(other.first_);
  last_ = std::move(other.last_);
  next_ = std::move(other.next_);
  return *this;
}

PlayerCardIndex::Entries PlayerCardIndex::EntriesOf(std::int16_t playerRecNo) const {
  if (playerRecNo < 1 || static_cast<std::size_t>(playerRecNo) > players_) return {kNone, nullptr};
  return {first_[static_cast<std::size_t>(playerRecNo - 1)], next_.get()};
}

}  // namespace vantrel
