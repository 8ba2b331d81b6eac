#pragma once
// The scans behind the two searches, apart from any drawing: the players
// whose last name begins with a text, and the players of one set of one year,
// each collected into the match tables. Also the text forms the boxes show.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "cardfile/text_forms.h"
#include "cards/card_tables.h"

namespace vantrel {

// Fetches record `playerRecNo` of ROOK.DAT.
using PlayerReader = std::function<const PlayerRecord&(std::int16_t playerRecNo)>;

// How many entries of the match tables a scan filled, and whether it found
// more than they hold (the rest is left out).
struct MatchCount {
  std::int16_t count = 0;
  bool cut = false;
};

// `text` with the letters a to z turned into capitals; nothing else changes.
std::string SearchCapitals(std::string_view text);

// Whether a name key begins with `text` (already in capitals): the key's
// first character must equal `firstCode` as stored, the rest of its first
// text-length characters (all 14 when the text is longer) are compared in
// capitals.
bool NameKeyMatches(std::string_view nameKey, std::string_view text, int firstCode);

// Scans NameIndex from the top and stops at the first key whose first
// character is greater than `firstCode`. Each match's record is read once;
// MatchRecNo, MatchRecords and MatchNames are filled from entry 1, MatchNames
// with the name fitted to the selection box.
MatchCount CollectNameMatches(CardTables& tables, std::string_view text, int firstCode,
                              const PlayerReader& readPlayer);

// Scans YearTable for the cards of `setNumber` in `year`, stopping at the
// first entry of a later year, and fills MatchNames from entry 1 with one
// player line each (SetPlayerLine).
MatchCount CollectSetPlayers(CardTables& tables, int year, int setNumber,
                             const PlayerReader& readPlayer);

// "First Last" in at most `width` characters: whole when it fits, else the
// first name cut to its initial and a full stop ("J. Smith"), else that with
// the last name cut.
std::string FitName(std::string_view firstName, std::string_view lastName, std::size_t width);

// Characters of a name in the selection box.
inline constexpr std::size_t kSelectionNameWidth = 24;
// Columns 2 to 26 of a player line hold the name and its filling blanks.
inline constexpr std::size_t kLineNameWidth = 25;

// A line of the set's player list: a blank, the name, filling blanks to
// column 26, and the card number right-aligned in columns 27 to 30.
std::string SetPlayerLine(const PlayerRecord& player, int cardNo, int setNumber);

}  // namespace vantrel
