#pragma once
// The rookie card display box: one player of the name search with the year
// and number of his rookie card in each of the twelve sets.

#include <optional>

#include "cardfile/records.h"
#include "screen/machine.h"

namespace vantrel {

// The card shown on the row of `set`: the record's pair for the four sets
// the record is read for (Donruss, Donruss Rookies, Fleer, Fleer Update),
// nothing for the others; a year of 0 is no card.
std::optional<SetCard> ShownCard(const PlayerRecord& player, CardSet set);

// The box's fixed texts, yellow on blue: the name label, the column heads and
// the twelve set labels.
void DrawCardLabels(Machine& m);

// Opens the box, shows `player`'s cards, waits for any key and closes the
// box. The caller has set the status rows.
void ShowCardBox(Machine& m, const PlayerRecord& player);

}  // namespace vantrel
