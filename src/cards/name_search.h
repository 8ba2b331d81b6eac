#pragma once
// Menu item 1: find players by the first letters of their last name and show
// their rookie cards.

#include <string>
#include <string_view>

#include "cards/card_context.h"
#include "cards/player_match.h"

namespace vantrel {

inline constexpr std::string_view kNameNotFound =
    "Name not found in Donruss or Fleer sets! (1981 to 1991)";
// Shown before the list when more players match than the match tables hold.
inline constexpr std::string_view kTooManyNames =
    "Over 200 players found: the first 200 are listed. Type more letters.";

// Search box, then one name after another until Esc at the name field. The
// data files are open while it runs.
void SearchByName(CardContext& context);

// Shows the searching notice and fills the match tables with the players
// whose last name begins with `text` (in capitals); `firstCode` is the code
// of its first character.
MatchCount MatchPlayers(CardContext& context, const std::string& text, int firstCode);

// One match: its display box at once. Several: the selection box, from which
// each Enter shows the chosen player's display box, until Esc.
void ShowRookieCards(CardContext& context, int matchCount);

}  // namespace vantrel
