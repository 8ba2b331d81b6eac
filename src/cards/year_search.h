#pragma once
// Menu item 2: list the players with a rookie card in a set of a year.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cardfile/cardmfg.h"
#include "cards/card_context.h"
#include "cards/queries.h"
#include "widgets/key_table.h"
#include "widgets/scroll_list.h"

namespace vantrel {

// The status rows while the year is typed, a set is chosen, a set's players
// are listed (scrolling, on one page, or to mark the cards owned).
inline constexpr StatusTexts kYearFieldHelp{
    "Enter a year from 1981 to 1991 and press the ENTER key.",
    "Press ESC to return to the Main Menu."};
inline constexpr StatusTexts kSetBoxHelp{
    "Press \x18 \x19 PgUp PgDn & ENTER keys to select a Card Set.",
    "Press ESC to close Card Set Box."};
inline constexpr StatusTexts kPlayerListHelp{
    "Press \x18 \x19 PgUp PgDn HOME END keys to scroll list.", "Press ESC to close List Box."};
inline constexpr StatusTexts kShortListHelp{"Press any key to close List Box.", ""};

inline constexpr std::string_view kInvalidYear = "Only Years between 1981 to 1991 are valid!";
// Shown before the list when a set holds more players than the list holds.
inline constexpr std::string_view kTooManyPlayers =
    "Over 200 players in this set: only the first 200 are listed.";
// "No card sets are recorded for 1985."
std::string NoSetsText(std::string_view yearText);

// The status rows while a set's want list, or its checklist, waits to be
// printed.
inline constexpr StatusTexts kPrintWantListHelp{
    "This Option prints the want list of the Card Set:",
    "the cards not owned, with the set and the count on every page."};
inline constexpr StatusTexts kPrintChecklistHelp{
    "This Option prints the checklist of the Card Set,",
    "a box before each card, ticked for those owned."};
// Said in place of a want list when the set has no card left to want.
inline constexpr std::string_view kNothingWanted =
    "Every card of this set is owned: there is no want list to print.";

// The players of a set with marking on: a bar over the list, the mark of
// each card's copies beside it and the count in the title. What it does
// with an input: Space or Ins marks or unmarks the card of the player under
// the bar, + and - add and take off a copy, P prints the want list and C
// the checklist, Esc (or a right click) closes it; the arrows, the page
// keys, the wheel and a click move the bar.
class MarkingList {
 public:
  enum class Outcome { kNone, kMark, kAdd, kRemove, kPrint, kChecklist, kClosed };

  // The players of `list` with their cards of `setNumber` in `year`; it
  // keeps references to the machine, the marks and the list.
  MarkingList(Machine& m, const CollectionMarks& marks, const MatchList& list, int setNumber,
              int year);

  // The rows of the window it is shown in.
  int Rows() const;
  // The list with the marks as they stand, the bar where it stood.
  void Show();
  Outcome HandleInput(const Input& input);
  // The card of the player under the bar.
  const CardKey& Current() const;
  // The bar on the next row, after a mark; it stays on the last.
  void Next();
  // The set's want list, or its checklist, as the marks stand; the want
  // list has no text when every card is owned.
  ListPrint WantList() const;
  ListPrint Checklist() const;

 private:
  Machine& m_;
  const CollectionMarks& marks_;
  const MatchList& list_;
  int setNumber_;
  int year_;
  std::vector<CardKey> cards_;  // of list_.matches, in their order
  std::vector<std::string> items_;
  std::string title_;
  ListPosition position_;
  std::optional<ListBox> box_;
};

// The status rows while the list marks cards, made from its keys.
KeyHints MarkingListHints();

// The players of a set with marking on, from the opening of their list to
// its closing (Esc, or a fault that turns marking off).
void MarkSetPlayers(CardContext& context, int year, int setNumber, const MatchList& list);

// What one year search works with, from its start to its end.
struct YearSearchState {
  std::vector<YearSets> yearSetsTable;  // CARDMFG.DAT, in file order
  // The typed year and the sets offered for it.
  std::string yearText;
  int year = 0;
  std::vector<CardSetInfo> offeredSets;
  // The set box's position, kept while its year is shown.
  ListPosition setPosition;
};

// Search box, then one year after another until Esc at the year field (or
// a data file that cannot be used, whose fault it returns). CARDMFG.DAT is
// read once at the start (one too long to be a list of sets is refused,
// ReadCardMfg); the data files are open while it runs.
std::optional<DataFileFault> SearchByYear(CardContext& context);

// One set: the box that names it, with its list beside. Several: the set box,
// from which each Enter lists the chosen set, until Esc.
std::optional<DataFileFault> ChooseCardSet(CardContext& context, YearSearchState& state);

// Collects the players of the year in the offered set `chosen` (from 0) and
// shows them: the short list (several sets, up to 16 players) or the
// scrolling list.
std::optional<DataFileFault> ListSetPlayers(CardContext& context, const YearSearchState& state,
                                            std::size_t chosen);

}  // namespace vantrel
