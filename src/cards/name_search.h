#pragma once
// Menu item 1: find players by their name as it is typed (name_rule.h) and
// show their rookie cards; for a name that finds nobody, offer the last
// names a slip away.

#include <optional>
#include <string_view>
#include <vector>

#include "cards/card_context.h"
#include "cards/queries.h"

namespace vantrel {

// The status rows while the name is typed and while a player is chosen;
// "\x18 \x19" are the up and down arrows.
inline constexpr StatusTexts kNameFieldHelp{
    "Enter Player's last name (3 digits min.) and press the ENTER key.",
    "Press ESC to return to the Main Menu."};
inline constexpr StatusTexts kSelectionBoxHelp{
    "Press \x18 \x19 PgUp PgDn & ENTER keys to select a Player.",
    "Press ESC to close Selection Box."};
inline constexpr StatusTexts kCloseNamesHelp{
    "Press \x18 \x19 PgUp PgDn & ENTER keys to select a close Name.",
    "Press ESC to close Did You Mean Box."};
inline constexpr std::string_view kCloseNamesTitle = "[Did you mean:]";

inline constexpr std::string_view kNameNotFound = "Name not found in any card set! (1981 to 1991)";
// Shown before the list when more players match than the list holds.
inline constexpr std::string_view kTooManyNames =
    "Over 200 players found: the first 200 are listed. Type more letters.";

// Search box, then one name after another until Esc at the name field (or a
// data file that cannot be used, whose fault it returns). The data files are
// open while it runs.
std::optional<DataFileFault> SearchByName(CardContext& context);

// Shows the searching notice and finds the players the typed name finds, as
// the selection box lists them.
OrFault<MatchList> MatchPlayers(CardContext& context, std::string_view typed);

// One match: its display box at once. Several: the selection box, from which
// each Enter shows the chosen player's display box, until Esc.
void ShowRookieCards(Machine& m, const CardTables& tables, const MatchList& list,
                     CollectionMarks& marks);

}  // namespace vantrel
