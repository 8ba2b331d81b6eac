#include "cards/year_search.h"

#include <algorithm>
#include <span>
#include <sstream>

#include "screen/boxes.h"
#include "screen/direct_video.h"
#include "screen/effects.h"
#include "screen/windows.h"
#include "widgets/line_editor.h"
#include "widgets/scroll_text.h"

namespace vantrel {
namespace {

constexpr std::string_view kEscText = "\x1b";
constexpr std::string_view kListTitle = "[Player & Card No. List Box]";
constexpr int kShortListMost = 16;  // players of the short list

struct FilesClosed {
  DataFiles& files;
  ~FilesClosed() { files.CloseAll(); }
};

// CARDMFG.DAT from the start of its open handle.
std::vector<YearSets> ReadYearSets(DataFiles& files) {
  std::ostringstream text;
  files.CardMfg.clear();
  files.CardMfg.seekg(0);
  if (files.CardMfg) text << files.CardMfg.rdbuf();
  files.CardMfg.clear();
  return ParseYearSets(text.str(), kYearSetsCapacity).Pairs;
}

int YearValue(const std::string& text) {
  int value = 0;
  for (char c : text)
    if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
  return value;
}

}  // namespace

std::string NoSetsText(std::string_view yearText) {
  return "No card sets are recorded for " + std::string(yearText) + ".";
}

void FindYearSets(YearSearchState& state) {
  state.setCount = 0;
  const auto pair = std::find_if(state.YearSetsTable.begin(), state.YearSetsTable.end(),
                                 [&](const YearSets& p) { return p.YearText == state.yearText; });
  if (pair == state.YearSetsTable.end()) return;
  for (char code : pair->SetCodes) {
    if (state.setCount == kSetCount) break;
    const auto set = CardSetByCode(code);
    if (!set) continue;
    const auto j = static_cast<std::size_t>(++state.setCount);
    state.SetNames[j] = std::string(set->Name);
    state.SetNumbers[j] = set->SetNumber();
  }
}

void ListSetPlayers(CardContext& context, YearSearchState& state, int chosen) {
  Machine& m = context.machine;
  ShowSearching(m, kSearchingNotice);
  const MatchCount found = CollectSetPlayers(
      context.tables, state.year, state.SetNumbers[static_cast<std::size_t>(chosen)],
      [&context](std::int16_t recNo) -> const PlayerRecord& { return ReadPlayer(context, recNo); });
  if (found.cut) MessageBox(m, 12, kTooManyPlayers);
  const int n = found.count;
  const std::span<const std::string> lines(context.tables.MatchNames);
  if (state.setCount > 1 && n <= kShortListMost) {
    StatusLine(m, context.helpLines, 19);
    OpenWindow(m, 3, 40, n + 2, 33, 30, 2, 1, 1);
    FastPrint(m, kListTitle, 3, 42, 30);
    for (int k = 1; k <= n; ++k) FastPrint(m, lines[static_cast<std::size_t>(k)], 3 + k, 41, 31);
    // A window is at least three rows high, so an empty list has one blank
    // row and the prompt still goes on the bottom frame line.
    const int bottomRow = 3 + std::max(n + 2, 3) - 1;
    int promptColumn = 56;
    MarqueePrompt(m, bottomRow, promptColumn, 14, 1, " Press any key ");
  } else {
    StatusLine(m, context.helpLines, state.setCount == 1 ? 17 : 7);
    OpenWindow(m, 3, 40, 18, 35, 78, 2, 1, 1);
    std::int16_t visibleRows = 16;
    ScrollText(m, 3, 40, 15, 14, 1, 1, n, visibleRows, 31, lines, kListTitle, 0);
  }
  CloseWindow(m);
}

void ChooseCardSet(CardContext& context, YearSearchState& state) {
  Machine& m = context.machine;
  if (state.setCount == 1) {
    const std::string first = "Only " + state.SetNames[1] + " Card Set";
    const std::string second = "is available for " + state.yearText + ".";
    // The longer set names would run over the frame of a 26-column box.
    const int width = std::max(26, static_cast<int>(first.size()) + 5);
    OpenWindow(m, 12, 5, 4, width, 78, 2, 1, 1);
    FastPrint(m, first, 13, 8, 79);
    FastPrint(m, second, 14, 7, 79);
    ListSetPlayers(context, state, 1);
    CloseWindow(m);
    return;
  }
  state.setPosition = ListPosition{};
  state.setRows = 12;
  OpenWindow(m, 6, 24, state.setCount + 2, 24, 78, 2, 1, 1);
  const std::string title = "[" + state.yearText + " " + "Card Sets" + "]";
  for (;;) {
    StatusLine(m, context.helpLines, 5);
    const std::int16_t chosen = ScrollList(m, 6, 24, 15, 14, 4, 1, state.setCount, state.setRows,
                                           18, state.SetNames, title, state.setPosition);
    if (chosen == 0) break;
    ListSetPlayers(context, state, chosen);
  }
  CloseWindow(m);
}

void SearchByYear(CardContext& context) {
  Machine& m = context.machine;
  YearSearchState state;
  OpenDataFiles(context);
  const FilesClosed closer{context.files};
  state.YearSetsTable = ReadYearSets(context.files);
  HeaderBar(m, context.headerTitle);
  DrawBox(m, 3, 5, 6, 26, 5, 0, 7, "[Search by Year]");
  PrintAt(m, 5, 8, 0, 7, "Enter Year:");
  for (;;) {
    StatusLine(m, context.helpLines, 3);
    PrintAt(m, 5, 20, 0, 7, std::string(4, ' '));
    const std::string text = EditLine(m, 5, 20, 2, 4, 0);
    if (text == kEscText) break;
    const int year = YearValue(text);
    if (year < kFirstYear || year > kLastYear) {
      MessageBox(m, 12, kInvalidYear);
      continue;
    }
    state.yearText = text;
    state.year = year;
    FindYearSets(state);
    if (state.setCount == 0) {
      // A year the file does not list, or lists with no known set.
      MessageBox(m, 12, NoSetsText(text));
      continue;
    }
    ChooseCardSet(context, state);
  }
}

}  // namespace vantrel
