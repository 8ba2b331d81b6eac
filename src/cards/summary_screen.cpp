#include "cards/summary_screen.h"

#include <algorithm>
#include <variant>

#include "cardfile/card_sets.h"
#include "cards/year_search.h"
#include "screen/boxes.h"
#include "screen/direct_video.h"
#include "screen/effects.h"
#include "screen/frame_glyphs.h"
#include "screen/windows.h"
#include "widgets/scroll_list.h"

namespace vantrel {
namespace {

constexpr Attribute kYellowOnBlue = MakeAttribute(kYellow, kBlue);
// The window: its frame from row 3 and column 4 to 77, the column heads on
// row 4, the list's frame (its top a divider) from row 5, down to row 20 at
// most.
constexpr Rect kSummaryWindow{3, 4, 20, 77};
constexpr int kMostListRows = 14;
constexpr int kBarCells = 20;
constexpr char kFilledCell = '\xDB';
constexpr char kEmptyCell = '\xB0';
constexpr ScrollListOptions kSummaryList{
    .origin = {5, 4},
    .colours = {.text = kWhite, .frame = kYellow, .background = kBlue},
    .box = {.frame = FrameLines::kDouble},
    .itemWidth = kSummaryWindow.Width() - 6,
    .title = "",
};
std::string RightAligned(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string Padded(std::string text, std::size_t width) {
  text.resize(std::max(text.size(), width), ' ');
  return text;
}

// "1,234".
std::string Grouped(int number) {
  std::string text = std::to_string(number);
  for (int at = static_cast<int>(text.size()) - 3; at > 0; at -= 3)
    text.insert(static_cast<std::size_t>(at), ",");
  return text;
}

// The columns of a row, and their heads.
std::string RowColumns(std::string_view year, std::string_view set, const std::string& owned,
                       std::string_view of, const std::string& total, const std::string& share) {
  return Padded(std::string(year), 6) + Padded(std::string(set), 16) + RightAligned(owned, 6) +
         std::string(of) + RightAligned(total, 6) + RightAligned(share, 6) + "  ";
}

// The window's title: the total of all years.
std::string SummaryTitle(const std::vector<SummaryRow>& rows) {
  const SummaryRow& all = rows.back();
  return "[Collection: " + Grouped(all.owned) + " of " + Grouped(all.total) + " cards owned]";
}

// The column heads, the title, and on the bottom frame the rows of the file
// that name no card.
void DrawSummaryFrame(Machine& m, const std::vector<SummaryRow>& rows, int bottom, int unmatched) {
  FastPrint(m, kSummaryWindow.top, kSummaryWindow.left + 3, kYellowOnBlue, SummaryTitle(rows));
  FastPrint(m, 4, kSummaryWindow.left + 2, kYellowOnBlue,
            RowColumns("Year", "Card set", "Owned", " of ", "Cards", "Share") + "Owned of the set");
  // The list's top frame line divides the heads from the rows.
  const FrameGlyphs lines = GlyphsOf(FrameLines::kDouble);
  m.screen.Set(5, kSummaryWindow.left, lines.leftTee, kYellowOnBlue);
  m.screen.Set(5, kSummaryWindow.right, lines.rightTee, kYellowOnBlue);
  if (unmatched == 0) return;
  const std::string note = "[" + std::to_string(unmatched) +
                           (unmatched == 1 ? " row of the file names" : " rows of the file name") +
                           " no card: kept as written]";
  FastPrint(m, bottom, kSummaryWindow.left + 3, kYellowOnBlue, note);
}

// The rows the list shows: all of them, up to a window's height.
int SummaryListRows(const std::vector<SummaryRow>& rows) {
  return std::min(static_cast<int>(rows.size()), kMostListRows);
}

// The window around a list of `shown` rows.
Rect SummaryWindow(int shown) {
  Rect window = kSummaryWindow;
  window.bottom = kSummaryList.origin.row + shown + 1;
  return window;
}

// The set's players, listed to mark as the year search lists them.
std::optional<DataFileFault> ListSet(CardContext& context, const SummaryRow& row) {
  Machine& m = context.machine;
  ShowSearching(m, kSearchingNotice);
  OrFault<std::vector<PlayerMatch>> found = CollectSetPlayers(
      context.database.Tables(), row.year, row.setNumber, context.database.Reader());
  if (!found) return found.Fault();
  const MatchList list = SetList(std::move(*found), row.setNumber);
  if (list.cut) MessageBox(m, 12, kTooManyPlayers);
  MarkSetPlayers(context, row.year, row.setNumber, list);
  return std::nullopt;
}

// Closes the data files however the summary ends.
struct FilesClosed {
  DataFiles& files;
  ~FilesClosed() { files.CloseAll(); }
};

// The rows as the marks stand, shown from `position`; waits for a set to be
// chosen (its row), or for Esc (nothing).
std::optional<SummaryRow> ChooseRow(CardContext& context, const std::vector<YearSets>& pairs,
                                    ListPosition& position) {
  Machine& m = context.machine;
  const std::vector<SummaryRow> rows =
      SummaryRows(SummarizeCollection(context.database.Tables(), pairs, context.marks.Owned()));
  std::vector<std::string> items;
  items.reserve(rows.size());
  for (const SummaryRow& row : rows) items.push_back(SummaryLine(row));
  StatusLine(m, kSummaryHelp);
  position.pickCount = 1;
  const int shown = SummaryListRows(rows);
  ListBox box(m, kSummaryList, items, shown, position);
  box.Show();
  DrawSummaryFrame(m, rows, SummaryWindow(shown).bottom, context.marks.Owned().Unmatched());
  for (;;) {
    const ListBox::Outcome outcome = box.HandleInput(m.platform.WaitInput());
    if (outcome == ListBox::Outcome::kCancelled) return std::nullopt;
    if (outcome != ListBox::Outcome::kChosen) continue;
    const SummaryRow& row = rows.at(static_cast<std::size_t>(position.current));
    if (row.setNumber != 0) return row;
    // A total lists no set.
    Beep(m);
    position.pickCount = 1;
  }
}

}  // namespace

std::vector<SummaryRow> SummaryRows(const std::vector<SetSummary>& summary) {
  std::vector<SummaryRow> rows;
  SummaryRow all;
  for (int year = kFirstYear; year <= kLastYear; ++year) {
    SummaryRow total{year, 0, 0, 0};
    for (const SetSummary& set : summary) {
      if (set.year != year) continue;
      rows.push_back({year, set.setNumber, set.owned, set.total});
      total.owned += set.owned;
      total.total += set.total;
    }
    if (rows.empty() || rows.back().year != year) continue;
    rows.push_back(total);
    all.owned += total.owned;
    all.total += total.total;
  }
  rows.push_back(all);
  return rows;
}

std::string SummaryLine(const SummaryRow& row) {
  const auto set = CardSetByNumber(row.setNumber);
  const std::string year = row.year == 0 ? "" : std::to_string(row.year);
  const std::string name = set ? std::string(set->name) : row.year ? "All sets" : "All years";
  const int filled = ShareCells(row.owned, row.total, kBarCells);
  return RowColumns(year, name, Grouped(row.owned), " of ", Grouped(row.total),
                    ShareText(row.owned, row.total)) +
         std::string(static_cast<std::size_t>(filled), kFilledCell) +
         std::string(static_cast<std::size_t>(kBarCells - filled), kEmptyCell);
}

std::optional<DataFileFault> ShowCollectionSummary(CardContext& context) {
  Machine& m = context.machine;
  const FilesClosed closer{context.database.Files()};
  if (auto fault = context.database.Open(m)) return fault;
  OrFault<std::vector<YearSets>> pairs = ReadCardMfg(context.database.Files());
  if (!pairs) return pairs.Fault();
  context.marks.Refresh();
  if (!context.marks.On()) return std::nullopt;
  HeaderBar(m, kHeaderTitle);
  // The rows are as many as the years and sets, whatever is owned.
  const int shown = SummaryListRows(
      SummaryRows(SummarizeCollection(context.database.Tables(), *pairs, context.marks.Owned())));
  const WindowScope window = OpenWindow(m, SummaryWindow(shown), {.attribute = kYellowOnBlue});
  ListPosition position;
  while (const std::optional<SummaryRow> row = ChooseRow(context, *pairs, position)) {
    if (auto fault = ListSet(context, *row)) return fault;
    // Marking may have stopped on the way (a file damaged meanwhile).
    if (!context.marks.On()) return std::nullopt;
    context.marks.Refresh();
    if (!context.marks.On()) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace vantrel
