#include "cards/name_search.h"

#include <algorithm>
#include <optional>

#include "cards/card_display.h"
#include "screen/boxes.h"
#include "screen/windows.h"
#include "widgets/line_editor.h"
#include "widgets/scroll_list.h"

namespace vantrel {
namespace {

constexpr int kMostRows = 13;  // rows of the selection box before it scrolls
constexpr Colours kSearchBox{kBlack, kLightGrey};

// The rookie selection box.
constexpr ScrollListOptions kSelectionBox{
    .origin = {6, 20},
    .colours = {.text = kWhite, .frame = kYellow, .background = kRed},
    .box = {.frame = FrameLines::kDouble},
    .itemWidth = static_cast<int>(kSelectionNameWidth),
    .title = "[Rookie Selection Box]",
};

// Closes the data files however the search ends.
struct FilesClosed {
  DataFiles& files;
  ~FilesClosed() { files.CloseAll(); }
};

}  // namespace

MatchCount MatchPlayers(CardContext& context, const std::string& text, int firstCode) {
  ShowSearching(context.machine, kSearchingNotice);
  return CollectNameMatches(
      context.tables, text, firstCode,
      [&context](std::int16_t recNo) -> const PlayerRecord& { return ReadPlayer(context, recNo); });
}

void ShowRookieCards(CardContext& context, int matchCount) {
  Machine& m = context.machine;
  if (matchCount == 1) {
    StatusLine(m, StatusHelp::kDisplayBox);
    ShowCardBox(context, 1);
    return;
  }
  ListPosition position;
  std::int16_t visibleRows = static_cast<std::int16_t>(std::min(matchCount, kMostRows));
  const WindowScope window = OpenWindow(m, Rect::Sized(6, 20, visibleRows + 2, 30),
                                        {.attribute = MakeAttribute(kYellow, kRed)});
  for (;;) {
    StatusLine(m, StatusHelp::kSelectionBox);
    const std::int16_t selection =
        ScrollList(m, kSelectionBox, context.tables.matchNames, matchCount, visibleRows, position);
    if (selection == 0) break;
    StatusLine(m, StatusHelp::kDisplayBox);
    ShowCardBox(context, selection);
  }
}

void SearchByName(CardContext& context) {
  Machine& m = context.machine;
  OpenDataFiles(context);
  const FilesClosed closer{context.files};
  HeaderBar(m, context.headerTitle);
  DrawBox(m, Rect{3, 5, 6, 35}, {.shadow = true}, kSearchBox, "[Search by name]");
  PrintAt(m, 5, 7, kSearchBox, "Last name:");
  for (;;) {
    StatusLine(m, StatusHelp::kNameField);
    PrintAt(m, 5, 18, kSearchBox, std::string(17, ' '));
    const std::optional<std::string> typed = EditLine(
        m, {5, 18}, {.accepts = CharClass::kText, .maxLength = kLastNameLength, .minLength = 3});
    if (!typed) break;
    const std::string text = SearchCapitals(*typed);
    if (text.empty()) continue;  // the editor asks for three characters
    const int firstCode = static_cast<unsigned char>(text[0]);
    const MatchCount found = MatchPlayers(context, text, firstCode);
    if (found.count == 0) {
      MessageBox(m, 12, kNameNotFound);
      continue;
    }
    if (found.cut) MessageBox(m, 12, kTooManyNames);
    ShowRookieCards(context, found.count);
  }
}

}  // namespace vantrel
