#pragma once
// The questions the program asks of the card database, apart from any
// screen: the players whose last name begins with a text, the players of one
// set of one year, a player's card in each set, a year's sets, which cards
// the collection holds, and a set's lists on paper. The screens and the shell's
// look-ups both ask them. Every answer is whole: a screen that shows fewer
// takes what it can show.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cardfile/cardmfg.h"
#include "cardfile/collection_file.h"
#include "cardfile/records.h"
#include "cardfile/text_forms.h"
#include "cards/card_tables.h"
#include "cards/data_fault.h"

namespace vantrel {

// Fetches record `playerRecNo` of ROOK.DAT; nothing when it cannot be read.
using PlayerReader = std::function<std::optional<PlayerRecord>(std::int16_t playerRecNo)>;

// A player a scan found.
struct PlayerMatch {
  std::int16_t playerRecNo = 0;  // his record in ROOK.DAT, from 1
  PlayerRecord player;
  std::int16_t cardNo = 0;  // his card in the set's list; 0 for a name match
};

// `text` with the letters a to z turned into capitals; nothing else changes.
std::string SearchCapitals(std::string_view text);

// Whether a name key begins with `text` (already in capitals): the key's
// first character must equal the text's as stored, the rest of its first
// text-length characters (all 14 when the text is longer) are compared in
// capitals.
bool NameKeyMatches(std::string_view nameKey, std::string_view text);

// Every player the typed name finds (name_rule.h), in the order of the name
// index; each match's record is read once, and a record that cannot be read
// ends the scan with its fault. A text that begins a last name as the card
// spells it finds what it has always found, and only that: the scan stops at
// the first key whose first character is greater than the text's. Only a
// text that finds nobody so is read in the forgiving forms.
OrFault<std::vector<PlayerMatch>> CollectNameMatches(const CardTables& tables,
                                                     std::string_view typed,
                                                     const PlayerReader& readPlayer);

// The last names of the close names a search offers: a screenful at most.
inline constexpr std::size_t kMostCloseNames = 13;

// The last names a slip away from the typed name (CloseTo), closest first
// and in index order among the equally close, each once and as the players'
// records spell it; at most kMostCloseNames. For a name that finds nobody.
OrFault<std::vector<std::string>> CloseLastNames(const CardTables& tables, std::string_view typed,
                                                 const PlayerReader& readPlayer);

// Every player whose last name has the letters of `lastName` (NameLetters),
// suffix and all, in the order of the name index: a close name's players.
OrFault<std::vector<PlayerMatch>> CollectLastNamed(const CardTables& tables,
                                                   std::string_view lastName,
                                                   const PlayerReader& readPlayer);

// Every last name of the name index once, as the players' records spell
// it, in index order.
OrFault<std::vector<std::string>> AllLastNames(const CardTables& tables,
                                               const PlayerReader& readPlayer);

// Every card of `setNumber` in `year`, in the order of the year table,
// which the scan leaves at the first entry of a later year.
OrFault<std::vector<PlayerMatch>> CollectSetPlayers(const CardTables& tables, int year,
                                                    int setNumber, const PlayerReader& readPlayer);

// A player's rookie card in each set, by SetNumber - 1; none where he has
// none.
using ShownCards = std::array<std::optional<SetCard>, kSetCount>;

// The cards of player `playerRecNo`, whose record is `player`: Donruss,
// Donruss Rookies, Fleer and Fleer Update from his record, the other sets
// from his entries in the year table, so that both searches tell the same
// story; where he has two cards of one set there, the earliest (by year,
// then number). A year of 0 is no card.
ShownCards CardsShown(const CardTables& tables, std::int16_t playerRecNo,
                      const PlayerRecord& player);

// The sets of the first pair whose year text is `yearText`, in the order of
// its codes (at most kSetCount); a code that names no set is passed over. A
// year without a pair has none.
std::vector<CardSetInfo> FindYearSets(const std::vector<YearSets>& pairs,
                                      std::string_view yearText);

// A player's card as the collection names it.
CardRow OwnedCardOfPlayer(const PlayerRecord& player, int setNumber, int year, int cardNo);

// "12 of 62".
std::string OwnedCountText(int owned, int all);

// The lines of a printed page, its heading (and the blank line after it)
// aside: a page of 66 lines keeps a margin.
inline constexpr std::size_t kPrintedPageLines = 60;

// A list on paper: `lines` in pages of kPrintedPageLines, each page
// beginning with `heading` and its number ("Page 2 of 3") at the right of
// the line, then a blank line; a form feed begins every page after the
// first. One page of the heading alone for no lines.
std::string PagedList(std::string_view heading, const std::vector<std::string>& lines);

// The want list of the players of `setNumber` in `year`: the cards not
// owned (`copies`, in the players' order, holds each card's copies), each
// player's line (SetPlayerLine) after a box to tick, in pages whose heading
// names the set, the year and the cards owned of all.
std::string WantListText(int setNumber, int year, std::span<const PlayerMatch> players,
                         std::span<const int> copies);

// The checklist of the same: every card, "[x]" before those owned, "[ ]"
// before the others.
std::string ChecklistText(int setNumber, int year, std::span<const PlayerMatch> players,
                          std::span<const int> copies);

// "First Last" in at most `width` characters: whole when it fits, else the
// first name cut to its initial and a full stop ("J. Smith"), else that with
// the last name cut.
std::string FitName(std::string_view firstName, std::string_view lastName, std::size_t width);

// Characters of a name in the selection box.
inline constexpr std::size_t kSelectionNameWidth = 24;
// Columns 2 to 26 of a player line hold the name and its filling blanks.
inline constexpr std::size_t kLineNameWidth = 25;

// A player's name as the selection box lists it.
std::string SelectionLine(const PlayerRecord& player);

// A line of the set's player list: a blank, the name, filling blanks to
// column 26, and the card number right-aligned in columns 27 to 30.
std::string SetPlayerLine(const PlayerRecord& player, int cardNo, int setNumber);

}  // namespace vantrel
