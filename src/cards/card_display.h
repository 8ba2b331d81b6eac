#pragma once
// The rookie card display box: one player of the name search with the year
// and number of his rookie card in each of the twelve sets.

#include "cards/card_context.h"

namespace vantrel {

// Fills CardLines from MatchRecords(match): 1 the last name and 2 the first
// name as stored, then per set s the year (2s + 1) and the card number
// (2s + 2) as digits, "U" before a Fleer Update number, "0" for none. Only
// Donruss, Donruss Rookies, Fleer and Fleer Update are read from the record.
void BuildCardLines(CardTables& tables, int match);

// The box's fixed texts, yellow on blue: the name label, the column heads and
// the twelve set labels.
void DrawCardLabels(Machine& m);

// Opens the box for match `match`, shows the player's cards, waits for any
// key and closes the box. The caller has set the status rows.
void ShowCardBox(CardContext& context, int match);

}  // namespace vantrel
