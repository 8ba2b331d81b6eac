#include "cards/card_display.h"

#include <array>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cardfile/text_forms.h"
#include "cards/queries.h"
#include "platform/platform.h"
#include "screen/boxes.h"
#include "screen/direct_video.h"
#include "screen/effects.h"
#include "screen/windows.h"
#include "widgets/frame.h"

namespace vantrel {
namespace {

constexpr Attribute kBoxAttr = MakeAttribute(kYellow, kBlue);
constexpr Colours kLabel{kYellow, kBlue};
constexpr Colours kValue{kWhite, kBlue};
constexpr int kNameColumn = 46;
// Room for the name between its column and the right frame line (column 74).
constexpr std::size_t kNameWidth = 73 - kNameColumn + 1;
constexpr int kYearColumn = 58;
constexpr int kNumberColumn = 69;
// With marking on, the numbers stand a column further left, so that a blank
// parts them from the mark of their copies (a count of "3" beside "33").
constexpr int kMarkingNumberColumn = kNumberColumn - 1;
constexpr std::string_view kNumberHead = "Year        No.";
constexpr std::string_view kMarkingNumberHead = "Year       No. ";
// The screen row of a set's line: Bowman on row 8, Upper Deck Ext. on 19.
constexpr int SetRow(int setNumber) { return 7 + setNumber; }

// The marking box's keys; any other closes it.
enum class CardBoxAction { kChoose, kMark, kAdd, kRemove };
constexpr Key kChooseKeys[] = {Key::Ext(scan::kUp), Key::Ext(scan::kDown)};
constexpr Key kMarkKeys[] = {Key::Char(' '), Key::Ext(scan::kIns)};
constexpr Key kAddKeys[] = {Key::Char('+')};
constexpr Key kRemoveKeys[] = {Key::Char('-')};
constexpr KeyBinding<CardBoxAction> kMarkingCardKeys[] = {
    {kChooseKeys, CardBoxAction::kChoose, "\x18 \x19"},
    {kMarkKeys, CardBoxAction::kMark, "SPACE or INS"},
    {kAddKeys, CardBoxAction::kAdd, "+"},
    {kRemoveKeys, CardBoxAction::kRemove, "-"},
};

// In set number order, since the index is the set number minus one. Each label is 16 characters,
// so from column 40 it ends at 55, clear of the year.
constexpr std::array<std::string_view, kSetCount> kSetLabels = {
    "Bowman.........:", "Donruss........:", "Donruss Rookies:", "Fleer..........:",
    "Fleer Update...:", "Leaf...........:", "Score..........:", "Score Traded...:",
    "Topps..........:", "Topps Traded...:", "Upper Deck.....:", "Upper Deck Ext.:",
};

}  // namespace

void DrawCardLabels(Machine& m) {
  PrintAt(m, 4, 40, kLabel, "Name: ");
  PrintAt(m, 6, kYearColumn, kLabel, kNumberHead);
  PrintAt(m, 7, kYearColumn, kLabel, std::string(15, '\xC4'));
  for (std::size_t s = 0; s < kSetLabels.size(); ++s)
    PrintAt(m, SetRow(static_cast<int>(s) + 1), 40, kLabel, kSetLabels[s]);
}

namespace {

// The box, its title, labels and name; the cards are the caller's.
WindowScope OpenCardBox(Machine& m, const PlayerRecord& player) {
  // The scope is returned to the caller, which keeps it for as long as the box is in use.
  WindowScope window = OpenWindow(m, Rect::Sized(3, 38, 18, 37), {.attribute = kBoxAttr});
  FastPrint(m, 3, 44, kBoxAttr, "[Rookie Card Display Box]");
  DrawCardLabels(m);
  // The longest names (13 + 1 + 15 characters) would touch the frame.
  PrintAt(m, 4, kNameColumn, kValue,
          FitName(TrimTrailingBlanks(player.firstName), TrimTrailingBlanks(player.lastName),
                  kNameWidth));
  return window;
}

constexpr int kRowStart = 39;  // the bar spans the box's inside
constexpr int kRowEnd = 73;
constexpr int kMarkColumn = 73;  // between the number and the frame
constexpr Attribute kBarAttr = MakeAttribute(kBlack, kLightGrey);
// The bottom frame's cells left of the prompt, where the count goes.
constexpr std::size_t kCountCells = 10;
// The prompt on the bottom frame.
constexpr int kPromptColumn = 57;
constexpr std::string_view kPromptText = " Press any key ";

// One set's row: its label, the card's year and number, and the mark of its
// copies; all in the bar's colours when `barred`.
// The numbers of the box without marking (no copies shown) or with.
enum class RowLayout { kPlain, kMarking };

void DrawSetRow(Machine& m, const CardSetInfo& set, const SetCard& card, int copies, bool barred,
                RowLayout layout) {
  const int row = SetRow(set.SetNumber());
  const std::size_t index = static_cast<std::size_t>(set.SetNumber() - 1);
  FillArea(m, Rect{row, kRowStart, row, kRowEnd}, barred ? kBarAttr : kBoxAttr);
  const auto colours = [barred](Colours normal) {
    return barred ? Colours{kBlack, kLightGrey} : normal;
  };
  PrintAt(m, row, 40, colours(kLabel), kSetLabels[index]);
  PrintAt(m, row, kYearColumn, colours(kValue), std::to_string(card.year));
  const int numberColumn = layout == RowLayout::kMarking ? kMarkingNumberColumn : kNumberColumn;
  PrintAt(m, row, numberColumn, colours(kValue), CardNoText(card.cardNo, set.SetNumber()));
  if (copies > 0) PrintAt(m, row, kMarkColumn, colours(kValue), std::string(1, CopiesMark(copies)));
}

}  // namespace

MarkingCardBox::MarkingCardBox(Machine& m, const PlayerMatch& match, const ShownCards& cards,
                               const CollectionMarks& marks)
    : m_(m), match_(match), cards_(cards), marks_(marks) {
  for (const CardSetInfo& set : CardSets())
    if (cards_[static_cast<std::size_t>(set.SetNumber() - 1)]) held_.push_back(set);
}

const SetCard& MarkingCardBox::CardOf(const CardSetInfo& set) const {
  return *cards_[static_cast<std::size_t>(set.SetNumber() - 1)];
}

CardKey MarkingCardBox::KeyOf(const CardSetInfo& set) const {
  const SetCard& card = CardOf(set);
  return {match_.playerRecNo, set.SetNumber(), card.year, card.cardNo};
}

CardKey MarkingCardBox::Current() const { return KeyOf(held_.at(bar_)); }

void MarkingCardBox::Next() {
  if (bar_ + 1 < held_.size()) ++bar_;
}

void MarkingCardBox::Draw() const {
  PrintAt(m_, 6, kYearColumn, kLabel, kMarkingNumberHead);
  int owned = 0;
  for (std::size_t i = 0; i < held_.size(); ++i) {
    const int copies = marks_.Copies(KeyOf(held_[i]));
    owned += copies > 0 ? 1 : 0;
    DrawSetRow(m_, held_[i], CardOf(held_[i]), copies, i == bar_, RowLayout::kMarking);
  }
  if (held_.empty()) return;
  FastPrint(m_, 20, 40, kBoxAttr,
            " " + OwnedCountText(owned, static_cast<int>(held_.size())) + " ");
}

void MarkingCardBox::DrawUnmarked() const {
  PrintAt(m_, 6, kYearColumn, kLabel, kNumberHead);
  for (const CardSetInfo& set : held_)
    DrawSetRow(m_, set, CardOf(set), 0, false, RowLayout::kPlain);
  FastPrint(m_, 20, 40, kBoxAttr, std::string(kCountCells, '\xCD'));
}

MarkingCardBox::Outcome MarkingCardBox::HandleInput(const Input& input) {
  if (const MouseEvent* event = std::get_if<MouseEvent>(&input)) {
    if (IsClick(*event, MouseButton::kRight)) return Outcome::kClosed;
    if (held_.empty()) return Outcome::kNone;
    if (IsClick(*event, MouseButton::kLeft)) return Click(*event);
  }
  const std::optional<Key> key = vantrel::KeyOf(input);
  if (!key) return Outcome::kNone;
  // With no card to choose or mark, any key closes the box.
  const std::optional<CardBoxAction> action =
      held_.empty() ? std::nullopt : ActionOf<CardBoxAction>(kMarkingCardKeys, *key);
  if (!action) return Outcome::kClosed;
  switch (*action) {
    case CardBoxAction::kChoose:
      if (*key == Key::Ext(scan::kUp)) bar_ = bar_ == 0 ? 0 : bar_ - 1;
      if (*key == Key::Ext(scan::kDown)) bar_ = std::min(bar_ + 1, held_.size() - 1);
      return Outcome::kMoved;
    case CardBoxAction::kMark:
      return Outcome::kMark;
    case CardBoxAction::kAdd:
      return Outcome::kAdd;
    case CardBoxAction::kRemove:
      return Outcome::kRemove;
  }
  return Outcome::kClosed;
}

// A click on a card's row moves the bar there.
MarkingCardBox::Outcome MarkingCardBox::Click(const MouseEvent& event) {
  if (event.column < kRowStart || event.column > kRowEnd) return Outcome::kNone;
  for (std::size_t i = 0; i < held_.size(); ++i) {
    if (event.row != SetRow(held_[i].SetNumber())) continue;
    bar_ = i;
    return Outcome::kMoved;
  }
  return Outcome::kNone;
}

KeyHints MarkingCardHints() {
  const auto name = [](CardBoxAction action) {
    return KeyName<CardBoxAction>(kMarkingCardKeys, action);
  };
  return {"Press " + name(CardBoxAction::kChoose) + " to choose a card, " +
              name(CardBoxAction::kMark) + " to mark it owned,",
          name(CardBoxAction::kAdd) + " or " + name(CardBoxAction::kRemove) +
              " to count its copies, any other key to close Display Box."};
}

namespace {

// What one input of the marking box does; false once the box is to close.
bool MarkingStep(MarkingCardBox& box, CollectionMarks& marks, MarkingCardBox::Outcome outcome) {
  switch (outcome) {
    case MarkingCardBox::Outcome::kClosed:
      return false;
    case MarkingCardBox::Outcome::kMark:
      // A run of cards takes one key each.
      if (marks.Step(box.Current(), CopiesStep::kToggle)) box.Next();
      break;
    case MarkingCardBox::Outcome::kAdd:
      marks.Step(box.Current(), CopiesStep::kAdd);
      break;
    case MarkingCardBox::Outcome::kRemove:
      marks.Step(box.Current(), CopiesStep::kRemove);
      break;
    case MarkingCardBox::Outcome::kNone:
    case MarkingCardBox::Outcome::kMoved:
      break;
  }
  return true;
}

}  // namespace

void ShowCardBox(Machine& m, const PlayerMatch& match, const ShownCards& cards,
                 CollectionMarks& marks) {
  if (!marks.On()) return ShowCardBox(m, match.player, cards);
  const WindowScope window = OpenCardBox(m, match.player);
  const KeyHints hints = MarkingCardHints();
  MarkingCardBox box(m, match, cards, marks);
  box.Draw();
  std::optional<Marquee> prompt;
  for (;;) {
    // The prompt starts again whenever the box is drawn again.
    if (!prompt) prompt.emplace(m, 20, kPromptColumn, kValue, kPromptText);
    const Input input = prompt->WaitInput();
    // The notice of the file just made stands until the next key.
    if (marks.TakeNotice()) StatusLine(m, hints.Texts());
    const MarkingCardBox::Outcome outcome = box.HandleInput(input);
    if (outcome == MarkingCardBox::Outcome::kNone) continue;
    if (!MarkingStep(box, marks, outcome)) return;
    if (!marks.On()) {
      // Marking stopped: the box of a program without a collection.
      StatusLine(m, kDisplayBoxHelp);
      box.DrawUnmarked();
      int promptColumn = kPromptColumn;
      MarqueePrompt(m, 20, promptColumn, kValue, kPromptText);
      return;
    }
    box.Draw();
    prompt.reset();
  }
}

void ShowCardBox(Machine& m, const PlayerRecord& player, const ShownCards& cards) {
  const WindowScope window = OpenWindow(m, Rect::Sized(3, 38, 18, 37), {.attribute = kBoxAttr});
  FastPrint(m, 3, 44, kBoxAttr, "[Rookie Card Display Box]");
  DrawCardLabels(m);
  // The longest names (13 + 1 + 15 characters) would touch the frame.
  PrintAt(m, 4, kNameColumn, kValue,
          FitName(TrimTrailingBlanks(player.firstName), TrimTrailingBlanks(player.lastName),
                  kNameWidth));
  for (const CardSetInfo& set : CardSets()) {
    const std::optional<SetCard>& card = cards[static_cast<std::size_t>(set.SetNumber() - 1)];
    if (!card) continue;
    const int row = SetRow(set.SetNumber());
    PrintAt(m, row, kYearColumn, kValue, std::to_string(card->year));
    PrintAt(m, row, kNumberColumn, kValue, CardNoText(card->cardNo, set.SetNumber()));
  }
  int promptColumn = kPromptColumn;
  MarqueePrompt(m, 20, promptColumn, kValue, kPromptText);
}

}  // namespace vantrel
