#include "cards/year_search.h"

#include <algorithm>
#include <optional>
#include <span>

#include "screen/boxes.h"
#include "screen/direct_video.h"
#include "screen/effects.h"
#include "screen/windows.h"
#include "widgets/line_editor.h"
#include "widgets/scroll_text.h"

namespace vantrel {
namespace {

constexpr std::string_view kListTitle = "[Player & Card No. List Box]";
constexpr int kShortListMost = 16;  // players of the short list
constexpr Attribute kYellowOnRed = MakeAttribute(kYellow, kRed);
constexpr Attribute kYellowOnBlue = MakeAttribute(kYellow, kBlue);

// The players of a set that scroll.
constexpr ScrollTextOptions kPlayerList{
    .origin = {3, 40},
    .colours = {.text = kWhite, .frame = kYellow, .background = kBlue},
    .box = {.frame = FrameLines::kDouble},
    .lineWidth = 31,
    .title = kListTitle,
};

constexpr SearchBox kYearSearchBox{
    .box = Rect{3, 5, 6, 26},
    .title = "[Search by Year]",
    .label = {5, 8},
    .labelText = "Enter Year:",
    .field = {5, 20},
    .blanks = 4,
    .editor = {.accepts = CharClass::kDigits, .maxLength = 4, .minLength = 0},
    .help = StatusHelp::kYearField,
};

int YearValue(const std::string& text) {
  int value = 0;
  for (char c : text)
    if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
  return value;
}

// One year typed: its sets, or a box that says why there are none.
std::optional<DataFileFault> FindYear(CardContext& context, YearSearchState& state,
                                      const std::string& text) {
  Machine& m = context.machine;
  const int year = YearValue(text);
  if (year < kFirstYear || year > kLastYear) {
    MessageBox(m, 12, kInvalidYear);
    return std::nullopt;
  }
  state.yearText = text;
  state.year = year;
  FindYearSets(state);
  if (state.setCount == 0) {
    // A year the file does not list, or lists with no known set.
    MessageBox(m, 12, NoSetsText(text));
    return std::nullopt;
  }
  return ChooseCardSet(context, state);
}

}  // namespace

std::string NoSetsText(std::string_view yearText) {
  return "No card sets are recorded for " + std::string(yearText) + ".";
}

void FindYearSets(YearSearchState& state) {
  state.setCount = 0;
  const auto pair = std::find_if(state.yearSetsTable.begin(), state.yearSetsTable.end(),
                                 [&](const YearSets& p) { return p.yearText == state.yearText; });
  if (pair == state.yearSetsTable.end()) return;
  for (char code : pair->setCodes) {
    if (state.setCount == kSetCount) break;
    const auto set = CardSetByCode(code);
    if (!set) continue;
    const auto j = static_cast<std::size_t>(++state.setCount);
    state.setNames[j] = std::string(set->name);
    state.setNumbers[j] = set->SetNumber();
  }
}

std::optional<DataFileFault> ListSetPlayers(CardContext& context, YearSearchState& state,
                                            int chosen) {
  Machine& m = context.machine;
  ShowSearching(m, kSearchingNotice);
  const OrFault<MatchList> found = CollectSetPlayers(
      context.tables, state.year, state.setNumbers[static_cast<std::size_t>(chosen)],
      [&context](std::int16_t recNo) { return ReadPlayerRecord(context.files, recNo); });
  if (!found) return found.Fault();
  if (found->cut) MessageBox(m, 12, kTooManyPlayers);
  const int n = static_cast<int>(found->matches.size());
  std::vector<std::string> lines(1);  // from 1, as the lists take them
  for (const PlayerMatch& match : found->matches) lines.push_back(match.line);
  if (state.setCount > 1 && n <= kShortListMost) {
    StatusLine(m, StatusHelp::kShortList);
    const WindowScope window =
        OpenWindow(m, Rect::Sized(3, 40, n + 2, 33), {.attribute = kYellowOnBlue});
    FastPrint(m, 3, 42, kYellowOnBlue, kListTitle);
    for (int k = 1; k <= n; ++k) {
      FastPrint(m, 3 + k, 41, MakeAttribute(kWhite, kBlue), lines[static_cast<std::size_t>(k)]);
    }
    // A window is at least three rows high, so an empty list has one blank
    // row and the prompt still goes on the bottom frame line.
    const int bottomRow = 3 + std::max(n + 2, 3) - 1;
    int promptColumn = 56;
    MarqueePrompt(m, bottomRow, promptColumn, {kYellow, kBlue}, " Press any key ");
  } else {
    StatusLine(m, StatusHelp::kPlayerList);
    const WindowScope window =
        OpenWindow(m, Rect::Sized(3, 40, 18, 35), {.attribute = kYellowOnRed});
    std::int16_t visibleRows = 16;
    ScrollText(m, kPlayerList, lines, n, visibleRows);
  }
  return std::nullopt;
}

std::optional<DataFileFault> ChooseCardSet(CardContext& context, YearSearchState& state) {
  Machine& m = context.machine;
  if (state.setCount == 1) {
    const std::string first = "Only " + state.setNames[1] + " Card Set";
    const std::string second = "is available for " + state.yearText + ".";
    // The longer set names would run over the frame of a 26-column box.
    const int width = std::max(26, static_cast<int>(first.size()) + 5);
    WindowScope window = OpenWindow(m, Rect::Sized(12, 5, 4, width), {.attribute = kYellowOnRed});
    FastPrint(m, 13, 8, MakeAttribute(kWhite, kRed), first);
    FastPrint(m, 14, 7, MakeAttribute(kWhite, kRed), second);
    auto fault = ListSetPlayers(context, state, 1);
    // A fault ends the run: the box stays under the file-error box.
    if (fault) window.Keep();
    return fault;
  }
  state.setPosition = ListPosition{};
  state.setRows = 12;
  WindowScope window =
      OpenWindow(m, Rect::Sized(6, 24, state.setCount + 2, 24), {.attribute = kYellowOnRed});
  const std::string title = "[" + state.yearText + " " + "Card Sets" + "]";
  const ScrollListOptions setBox{
      .origin = {6, 24},
      .colours = {.text = kWhite, .frame = kYellow, .background = kRed},
      .box = {.frame = FrameLines::kDouble},
      .itemWidth = 18,
      .title = title,
  };
  for (;;) {
    StatusLine(m, StatusHelp::kSetBox);
    const std::int16_t chosen =
        ScrollList(m, setBox, state.setNames, state.setCount, state.setRows, state.setPosition);
    if (chosen == 0) return std::nullopt;
    if (auto fault = ListSetPlayers(context, state, chosen)) {
      window.Keep();  // as above
      return fault;
    }
  }
}

std::optional<DataFileFault> SearchByYear(CardContext& context) {
  YearSearchState state;
  const auto readSets = [&]() -> std::optional<DataFileFault> {
    OrFault<std::vector<YearSets>> pairs = ReadCardMfg(context.files);
    if (!pairs) return pairs.Fault();
    state.yearSetsTable = std::move(*pairs);
    return std::nullopt;
  };
  return RunSearch(context, kYearSearchBox, readSets,
                   [&](const std::string& typed) { return FindYear(context, state, typed); });
}

}  // namespace vantrel
