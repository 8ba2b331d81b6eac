#pragma once
// The whole collection at a glance: each year's card sets with the cards
// owned of their rookie cards, the share and a bar, a total for each year
// and one for all; Enter on a set lists its players to mark, as the year
// search does.

#include <optional>
#include <string>
#include <vector>

#include "cards/card_context.h"
#include "cards/owned_cards.h"
#include "widgets/frame.h"

namespace vantrel {

// The status rows while the summary is shown.
inline constexpr StatusTexts kSummaryHelp{
    "Press \x18 \x19 PgUp PgDn HOME END to scroll, ENTER to list a Card Set.",
    "Press ESC to return to the Main Menu."};

// One row of the summary: a set of a year, a year's total (setNumber 0) or
// the total of all years (year 0 too).
struct SummaryRow {
  int year = 0;
  int setNumber = 0;
  int owned = 0;
  int total = 0;
};

// The rows of a summary: each year's sets, then its total; the total of all
// years last. A year without a set has no rows.
std::vector<SummaryRow> SummaryRows(const std::vector<SetSummary>& summary);

// A row as the summary's list shows it (code page 437): the year, the set,
// "12 of 117", the share and its bar.
std::string SummaryLine(const SummaryRow& row);

// The summary from its opening to Esc, over the header bar screen; the data
// files are open while it runs. A data file that cannot be used ends it with
// its fault.
std::optional<DataFileFault> ShowCollectionSummary(CardContext& context);

}  // namespace vantrel
