/*
 * Passes the marking of owned cards on to the collection file and stops marking at the first
 * fault. Toggle and Refresh share `on_`, which no method sets back to true; once it is false both
 * return at once and leave the collection alone. They clear it before they show the box with the
 * reason.
 */
#include "cards/collection_marks.h"

#include <vector>

#include "cards/card_context.h"
#include "widgets/frame.h"

namespace vantrel {
namespace {

constexpr std::size_t kFaultWidth = 48;  // inside the error box's frame

}  // namespace

void CollectionMarks::Toggle(const OwnedCard& card) {
  if (!on_) return;
  // Another program's change takes a moment; the screen waits on its clock.
  if (const auto fault =
          collection_.SetOwned(card, !collection_.Owns(card), IdleWait(m_, kLockWaitSeconds))) {
    on_ = false;
    CollectionFaultBox(m_, CollectionFaultText(collection_.Path(), *fault));
  }
}

void CollectionMarks::Refresh() {
  if (!on_) return;
  if (const auto fault = collection_.Load()) {
    on_ = false;
    CollectionFaultBox(m_, CollectionFaultText(collection_.Path(), *fault));
  }
}

void CollectionFaultBox(Machine& m, std::string_view faultText) {
  std::vector<std::string> lines{"The collection file cannot be used:"};
  for (std::string& line : WrapText(faultText, kFaultWidth)) lines.push_back(std::move(line));
  lines.emplace_back("It is left as it is; marking cards is off.");
  // Copied before ErrorBox runs, so that the last line can put back what the box covers.
  const TextScreen under = m.screen;
  ErrorBox(m, "[ Collection ]", lines, kContinueLine);
  m.screen = under;
}

OwnedCard OwnedCardOfPlayer(const PlayerRecord& player, int setNumber, int year, int cardNo) {
  return OwnedCardOf(player.lastName, player.firstName, setNumber, year, cardNo);
}

std::string OwnedCountText(int owned, int all) {
  return std::to_string(owned) + " of " + std::to_string(all);
}

}  // namespace vantrel
