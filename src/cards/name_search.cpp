#include "cards/name_search.h"

#include <algorithm>
#include <string>

#include "cards/card_display.h"
#include "cards/name_rule.h"
#include "screen/effects.h"
#include "screen/windows.h"
#include "widgets/scroll_list.h"

namespace vantrel {
namespace {

constexpr int kMostRows = 13;  // rows of the selection box before it scrolls

constexpr SearchBox kNameSearchBox{
    .box = Rect{3, 5, 6, 35},
    .title = "[Search by name]",
    .label = {5, 7},
    .labelText = "Last name:",
    .field = {5, 18},
    .blanks = 17,
    .editor = {.accepts = CharClass::kText,
               .maxLength = kTypedNameLength,
               .minLength = 3,
               .noLeadingBlank = true,
               .width = kLastNameLength},
    .help = kNameFieldHelp,
};

// The rookie selection box.
constexpr ScrollListOptions kSelectionBox{
    .origin = {6, 20},
    .colours = {.text = kWhite, .frame = kYellow, .background = kRed},
    .box = {.frame = FrameLines::kDouble},
    .itemWidth = static_cast<int>(kSelectionNameWidth),
    .title = "[Rookie Selection Box]",
};

// The box of close names, where the selection box stands and in its colours.
constexpr ScrollListOptions kCloseNamesBox{
    .origin = kSelectionBox.origin,
    .colours = kSelectionBox.colours,
    .box = kSelectionBox.box,
    .itemWidth = kSelectionBox.itemWidth,
    .title = kCloseNamesTitle,
};

// The window that a list of `items` opens under its box: the box's cells,
// as many rows high as the list shows.
WindowScope OpenListWindow(Machine& m, std::size_t items) {
  const int rows = std::min(static_cast<int>(items), kMostRows);
  const Position origin = kSelectionBox.origin;
  return OpenWindow(m,
                    Rect::Sized(origin.row, origin.column, rows + 2, kSelectionBox.itemWidth + 6),
                    {.attribute = MakeAttribute(kYellow, kRed)});
}

// The players found: a word first when the list holds only part of them.
void ShowFound(CardContext& context, const MatchList& found) {
  if (found.cut) MessageBox(context.machine, 12, kTooManyNames);
  ShowRookieCards(context.machine, context.database.Tables(), found, context.marks);
}

// The box of the last names a slip away from the typed name; each Enter
// shows the players of the name chosen, until Esc. With none close, the
// not-found box.
std::optional<DataFileFault> OfferCloseNames(CardContext& context, std::string_view typed) {
  Machine& m = context.machine;
  const OrFault<std::vector<std::string>> names =
      CloseLastNames(context.database.Tables(), typed, context.database.Reader());
  if (!names) return names.Fault();
  if (names->empty()) {
    MessageBox(m, 12, kNameNotFound);
    return std::nullopt;
  }
  Beep(m);
  ListPosition position;
  const WindowScope window = OpenListWindow(m, names->size());
  for (;;) {
    StatusLine(m, kCloseNamesHelp);
    const std::optional<int> chosen = ScrollList(
        m, kCloseNamesBox, *names, std::min(static_cast<int>(names->size()), kMostRows), position);
    if (!chosen) return std::nullopt;
    ShowSearching(m, kSearchingNotice);
    OrFault<std::vector<PlayerMatch>> players =
        CollectLastNamed(context.database.Tables(), names->at(static_cast<std::size_t>(*chosen)),
                         context.database.Reader());
    if (!players) return players.Fault();
    const MatchList found = NameList(std::move(*players));
    if (!found.matches.empty()) ShowFound(context, found);
  }
}

// One name typed: the players found, or the close names offered.
std::optional<DataFileFault> FindName(CardContext& context, const std::string& typed) {
  if (typed.empty()) return std::nullopt;  // the editor asks for three characters
  const OrFault<MatchList> found = MatchPlayers(context, typed);
  if (!found) return found.Fault();
  if (found->matches.empty()) return OfferCloseNames(context, typed);
  ShowFound(context, *found);
  return std::nullopt;
}

}  // namespace

OrFault<MatchList> MatchPlayers(CardContext& context, std::string_view typed) {
  ShowSearching(context.machine, kSearchingNotice);
  OrFault<std::vector<PlayerMatch>> found =
      CollectNameMatches(context.database.Tables(), typed, context.database.Reader());
  if (!found) return found.Fault();
  return NameList(std::move(*found));
}

void ShowRookieCards(Machine& m, const CardTables& tables, const MatchList& list,
                     CollectionMarks& marks) {
  auto showBox = [&](const PlayerMatch& match) {
    const ShownCards cards = CardsShown(tables, match.playerRecNo, match.player);
    marks.Refresh();
    if (marks.On()) {
      StatusLine(m, MarkingCardHints().Texts());
      ShowCardBox(m, match, cards, marks);
      return;
    }
    StatusLine(m, kDisplayBoxHelp);
    ShowCardBox(m, match.player, cards);
  };
  if (list.matches.size() == 1) return showBox(list.matches.front());
  ListPosition position;
  const int visibleRows = std::min(static_cast<int>(list.matches.size()), kMostRows);
  const WindowScope window = OpenListWindow(m, list.matches.size());
  for (;;) {
    StatusLine(m, kSelectionBoxHelp);
    const std::optional<int> selection =
        ScrollList(m, kSelectionBox, list.lines, visibleRows, position);
    if (!selection) break;
    showBox(list.matches.at(static_cast<std::size_t>(*selection)));
  }
}

std::optional<DataFileFault> SearchByName(CardContext& context) {
  return RunSearch(context, kNameSearchBox, nullptr,
                   [&context](const std::string& typed) { return FindName(context, typed); });
}

}  // namespace vantrel
