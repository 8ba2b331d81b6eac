#include "cards/year_search.h"

#include <algorithm>
#include <optional>
#include <span>
#include <variant>

#include "base/ascii.h"
#include "screen/boxes.h"
#include "screen/direct_video.h"
#include "screen/effects.h"
#include "screen/windows.h"
#include "widgets/line_editor.h"
#include "widgets/scroll_list.h"
#include "widgets/scroll_text.h"

namespace vantrel {
namespace {

constexpr std::string_view kListTitle = "[Player & Card No. List Box]";
constexpr int kShortListMost = 16;   // players of the short list
constexpr int kPlayerListRows = 16;  // of the scrolling list
constexpr int kSetBoxRows = 12;      // of the set box, at most
// The list with marking on: the line's name and number, a blank, the mark,
// and the list box's margins and frame.
constexpr int kMarkingListWidth = 37;
constexpr Attribute kYellowOnRed = MakeAttribute(kYellow, kRed);
// The characters a status row holds inside the frame.
constexpr std::size_t kStatusWidth = 76;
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
    .help = kYearFieldHelp,
};

// The marking list's keys; the others go to its list box.
enum class ListAction { kScroll, kMark, kAdd, kRemove, kPrint, kChecklist, kClose, kNothing };
constexpr Key kScrollKeys[] = {Key::Ext(scan::kUp),   Key::Ext(scan::kDown), Key::Ext(scan::kPgUp),
                               Key::Ext(scan::kPgDn), Key::Ext(scan::kHome), Key::Ext(scan::kEnd)};
constexpr Key kMarkKeys[] = {Key::Char(' '), Key::Ext(scan::kIns)};
constexpr Key kAddKeys[] = {Key::Char('+')};
constexpr Key kRemoveKeys[] = {Key::Char('-')};
constexpr Key kPrintKeys[] = {Key::Char('p'), Key::Char('P')};
constexpr Key kChecklistKeys[] = {Key::Char('c'), Key::Char('C')};
constexpr Key kCloseKeys[] = {Key::Char(kEscKey)};
// Nothing to choose: Enter would leave the box.
constexpr Key kEnterKeys[] = {Key::Char(kEnterKey)};
constexpr KeyBinding<ListAction> kMarkingListKeys[] = {
    {kScrollKeys, ListAction::kScroll, "\x18 \x19 PgUp PgDn HOME END"},
    {kMarkKeys, ListAction::kMark, "SPACE or INS"},
    {kAddKeys, ListAction::kAdd, "+"},
    {kRemoveKeys, ListAction::kRemove, "-"},
    {kPrintKeys, ListAction::kPrint, "P"},
    {kChecklistKeys, ListAction::kChecklist, "C"},
    {kCloseKeys, ListAction::kClose, "ESC"},
    {kEnterKeys, ListAction::kNothing, ""},
};
constexpr std::pair<ListAction, MarkingList::Outcome> kListOutcomes[] = {
    {ListAction::kAdd, MarkingList::Outcome::kAdd},
    {ListAction::kRemove, MarkingList::Outcome::kRemove},
    {ListAction::kPrint, MarkingList::Outcome::kPrint},
    {ListAction::kChecklist, MarkingList::Outcome::kChecklist},
    {ListAction::kNothing, MarkingList::Outcome::kNone},
};

// The marking list's title: it runs from column 43 up to the scroll bar's
// divider at column 74, which a longer one would run under.
std::string MarkingListTitle(const std::string& count) {
  constexpr std::size_t kMostTitle = 31;
  std::string title = "[Player List: " + count + " owned]";
  if (title.size() > kMostTitle) title = "[Players: " + count + " owned]";
  return title;
}

// One year typed: its sets, or a box that says why there are none.
std::optional<DataFileFault> FindYear(CardContext& context, YearSearchState& state,
                                      const std::string& text) {
  Machine& m = context.machine;
  // The field takes up to four digits; none is no year.
  const int year = ParseDigits(text, 4).value_or(0);
  if (year < kFirstYear || year > kLastYear) {
    MessageBox(m, 12, kInvalidYear);
    return std::nullopt;
  }
  state.yearText = text;
  state.year = year;
  state.offeredSets = FindYearSets(state.yearSetsTable, text);
  if (state.offeredSets.empty()) {
    // A year the file does not list, or lists with no known set.
    MessageBox(m, 12, NoSetsText(text));
    return std::nullopt;
  }
  return ChooseCardSet(context, state);
}

// Prints a list of the set through the marks' printer; the status rows say
// afterwards where it was printed. True when they show that, in place of
// the list's own texts.
bool PrintSetList(Machine& m, const CollectionMarks& marks, const ListPrint& list) {
  if (list.text.empty()) {
    MessageBox(m, 12, kNothingWanted);
    StatusLine(m, MarkingListHints().Texts());
    return false;
  }
  std::optional<std::string> where = marks.Print(list);
  if (!where) return false;
  // A destination's name is the spooler's text: only printable ASCII of it
  // is shown, and no more than the row holds.
  for (char& c : *where)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
  if (where->size() > kStatusWidth) where->resize(kStatusWidth);
  std::string what(list.what);
  if (!what.empty()) what.front() = AsciiUpper(what.front());
  StatusLine(m, {what + " was printed on:", *where});
  return true;
}

}  // namespace

void MarkSetPlayers(CardContext& context, int year, int setNumber, const MatchList& list) {
  Machine& m = context.machine;
  CollectionMarks& marks = context.marks;
  MarkingList view(m, marks, list, setNumber, year);
  const KeyHints hints = MarkingListHints();
  StatusLine(m, hints.Texts());
  const WindowScope window = OpenWindow(m, Rect::Sized(3, 40, view.Rows() + 2, kMarkingListWidth),
                                        {.attribute = kYellowOnBlue});
  view.Show();
  bool notice = false;  // the status rows say something else until the next key
  for (;;) {
    const Input input = m.platform.WaitInput();
    if (std::exchange(notice, false)) StatusLine(m, hints.Texts());
    const MarkingList::Outcome outcome = view.HandleInput(input);
    switch (outcome) {
      case MarkingList::Outcome::kMark:
      case MarkingList::Outcome::kAdd:
      case MarkingList::Outcome::kRemove: {
        const CopiesStep step = outcome == MarkingList::Outcome::kMark  ? CopiesStep::kToggle
                                : outcome == MarkingList::Outcome::kAdd ? CopiesStep::kAdd
                                                                        : CopiesStep::kRemove;
        // A run of cards takes one key each.
        if (marks.Step(view.Current(), step) && step == CopiesStep::kToggle) view.Next();
        if (!marks.On()) return;
        view.Show();
        notice = marks.TakeNotice();
        break;
      }
      case MarkingList::Outcome::kPrint:
        notice = PrintSetList(m, marks, view.WantList());
        break;
      case MarkingList::Outcome::kChecklist:
        notice = PrintSetList(m, marks, view.Checklist());
        break;
      case MarkingList::Outcome::kClosed:
        return;
      case MarkingList::Outcome::kNone:
        break;
    }
  }
}

MarkingList::MarkingList(Machine& m, const CollectionMarks& marks, const MatchList& list,
                         int setNumber, int year)
    : m_(m),
      marks_(marks),
      list_(list),
      setNumber_(setNumber),
      year_(year),
      cards_(SetCardKeys(list.matches, setNumber, year)) {}

int MarkingList::Rows() const {
  return std::clamp(static_cast<int>(list_.matches.size()), 1, kPlayerListRows);
}

void MarkingList::Show() {
  const std::vector<int> copies = CopiesOf(marks_.Owned(), cards_);
  items_.clear();
  items_.reserve(list_.lines.size());
  for (std::size_t i = 0; i < list_.lines.size(); ++i) {
    std::string item = list_.lines[i].substr(1);
    item.resize(kLineNameWidth + kCardNoWidth + 1, ' ');
    items_.push_back(item + CopiesMark(copies[i]));
  }
  const auto owned = std::count_if(copies.begin(), copies.end(), [](int c) { return c > 0; });
  title_ = MarkingListTitle(
      OwnedCountText(static_cast<int>(owned), static_cast<int>(list_.matches.size())));
  const ScrollListOptions options{
      .origin = {3, 40},
      .colours = {.text = kWhite, .frame = kYellow, .background = kBlue},
      .box = {.frame = FrameLines::kDouble},
      .itemWidth = kMarkingListWidth - 6,
      .title = title_,
  };
  box_.emplace(m_, options, items_, Rows(), position_);
  position_.pickCount = 1;
  box_->Show();
}

MarkingList::Outcome MarkingList::HandleInput(const Input& input) {
  const Key* key = std::get_if<Key>(&input);
  const std::optional<ListAction> action =
      key != nullptr ? ActionOf<ListAction>(kMarkingListKeys, *key) : std::nullopt;
  const bool marking =
      action == ListAction::kMark || action == ListAction::kAdd || action == ListAction::kRemove;
  if (marking && cards_.empty()) return Outcome::kNone;
  if (action == ListAction::kMark) return Outcome::kMark;
  for (const auto& [bound, outcome] : kListOutcomes)
    if (action == bound) return outcome;
  if (box_->HandleInput(input) == ListBox::Outcome::kCancelled) return Outcome::kClosed;
  // A click only moves the bar.
  position_.pickCount = 1;
  return Outcome::kNone;
}

const CardKey& MarkingList::Current() const {
  return cards_.at(static_cast<std::size_t>(position_.current));
}

void MarkingList::Next() { box_->HandleKey(Key::Ext(scan::kDown)); }

ListPrint MarkingList::WantList() const {
  const std::vector<int> copies = CopiesOf(marks_.Owned(), cards_);
  const auto set = CardSetByNumber(setNumber_);
  const std::string name =
      std::string(set ? set->name : std::string_view()) + " " + std::to_string(year_);
  const bool wanted = std::find(copies.begin(), copies.end(), 0) != copies.end();
  return {"the want list", "list", kPrintWantListHelp, "Vantrel want list: " + name,
          wanted ? WantListText(setNumber_, year_, list_.matches, copies) : std::string()};
}

ListPrint MarkingList::Checklist() const {
  const std::vector<int> copies = CopiesOf(marks_.Owned(), cards_);
  const auto set = CardSetByNumber(setNumber_);
  const std::string name =
      std::string(set ? set->name : std::string_view()) + " " + std::to_string(year_);
  return {"the checklist", "list", kPrintChecklistHelp, "Vantrel checklist: " + name,
          ChecklistText(setNumber_, year_, list_.matches, copies)};
}

KeyHints MarkingListHints() {
  const auto name = [](ListAction action) { return KeyName<ListAction>(kMarkingListKeys, action); };
  return {"Press " + name(ListAction::kScroll) + ", " + name(ListAction::kMark) + " to mark, " +
              name(ListAction::kAdd) + " or " + name(ListAction::kRemove) + " for copies.",
          "Press " + name(ListAction::kPrint) + " to print the want list, " +
              name(ListAction::kChecklist) + " the checklist, " + name(ListAction::kClose) +
              " to close List Box."};
}

std::string NoSetsText(std::string_view yearText) {
  return "No card sets are recorded for " + std::string(yearText) + ".";
}

std::optional<DataFileFault> ListSetPlayers(CardContext& context, const YearSearchState& state,
                                            std::size_t chosen) {
  Machine& m = context.machine;
  ShowSearching(m, kSearchingNotice);
  const int setNumber = state.offeredSets.at(chosen).SetNumber();
  OrFault<std::vector<PlayerMatch>> found = CollectSetPlayers(context.database.Tables(), state.year,
                                                              setNumber, context.database.Reader());
  if (!found) return found.Fault();
  const MatchList list = SetList(std::move(*found), setNumber);
  if (list.cut) MessageBox(m, 12, kTooManyPlayers);
  context.marks.Refresh();
  if (context.marks.On()) {
    MarkSetPlayers(context, state.year, setNumber, list);
    return std::nullopt;
  }
  const int n = static_cast<int>(list.matches.size());
  const std::vector<std::string>& lines = list.lines;
  if (state.offeredSets.size() > 1 && n <= kShortListMost) {
    StatusLine(m, kShortListHelp);
    const WindowScope window =
        OpenWindow(m, Rect::Sized(3, 40, n + 2, 33), {.attribute = kYellowOnBlue});
    FastPrint(m, 3, 42, kYellowOnBlue, kListTitle);
    for (int k = 0; k < n; ++k) {
      FastPrint(m, 4 + k, 41, MakeAttribute(kWhite, kBlue), lines[static_cast<std::size_t>(k)]);
    }
    // A window is at least three rows high, so an empty list has one blank
    // row and the prompt still goes on the bottom frame line.
    const int bottomRow = 3 + std::max(n + 2, 3) - 1;
    int promptColumn = 56;
    MarqueePrompt(m, bottomRow, promptColumn, {kYellow, kBlue}, " Press any key ");
  } else {
    StatusLine(m, kPlayerListHelp);
    const WindowScope window =
        OpenWindow(m, Rect::Sized(3, 40, 18, 35), {.attribute = kYellowOnRed});
    ScrollText(m, kPlayerList, lines, kPlayerListRows);
  }
  return std::nullopt;
}

std::optional<DataFileFault> ChooseCardSet(CardContext& context, YearSearchState& state) {
  Machine& m = context.machine;
  if (state.offeredSets.size() == 1) {
    const std::string first = "Only " + std::string(state.offeredSets.front().name) + " Card Set";
    const std::string second = "is available for " + state.yearText + ".";
    // The longer set names would run over the frame of a 26-column box.
    const int width = std::max(26, static_cast<int>(first.size()) + 5);
    WindowScope window = OpenWindow(m, Rect::Sized(12, 5, 4, width), {.attribute = kYellowOnRed});
    FastPrint(m, 13, 8, MakeAttribute(kWhite, kRed), first);
    FastPrint(m, 14, 7, MakeAttribute(kWhite, kRed), second);
    auto fault = ListSetPlayers(context, state, 0);
    // A fault ends the run: the box stays under the file-error box.
    if (fault) window.Keep();
    return fault;
  }
  state.setPosition = ListPosition{};
  std::vector<std::string> names;
  names.reserve(state.offeredSets.size());
  for (const CardSetInfo& set : state.offeredSets) names.emplace_back(set.name);
  const int setCount = static_cast<int>(names.size());
  WindowScope window =
      OpenWindow(m, Rect::Sized(6, 24, setCount + 2, 24), {.attribute = kYellowOnRed});
  const std::string title = "[" + state.yearText + " " + "Card Sets" + "]";
  const ScrollListOptions setBox{
      .origin = {6, 24},
      .colours = {.text = kWhite, .frame = kYellow, .background = kRed},
      .box = {.frame = FrameLines::kDouble},
      .itemWidth = 18,
      .title = title,
  };
  for (;;) {
    StatusLine(m, kSetBoxHelp);
    const std::optional<int> chosen = ScrollList(m, setBox, names, kSetBoxRows, state.setPosition);
    if (!chosen) return std::nullopt;
    if (auto fault = ListSetPlayers(context, state, static_cast<std::size_t>(*chosen))) {
      window.Keep();  // as above
      return fault;
    }
  }
}

std::optional<DataFileFault> SearchByYear(CardContext& context) {
  YearSearchState state;
  const auto readSets = [&]() -> std::optional<DataFileFault> {
    OrFault<std::vector<YearSets>> pairs = ReadCardMfg(context.database.Files());
    if (!pairs) return pairs.Fault();
    state.yearSetsTable = std::move(*pairs);
    return std::nullopt;
  };
  return RunSearch(context, kYearSearchBox, readSets,
                   [&](const std::string& typed) { return FindYear(context, state, typed); });
}

}  // namespace vantrel
