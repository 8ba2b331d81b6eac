#pragma once
// The rookie card display box: one player of the name search with the year
// and number of his rookie card in each of the twelve sets.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "cardfile/records.h"
#include "cards/card_tables.h"
#include "cards/collection_marks.h"
#include "cards/queries.h"
#include "screen/machine.h"
#include "widgets/frame.h"
#include "widgets/key_table.h"

namespace vantrel {

// The status rows while the box is shown.
inline constexpr StatusTexts kDisplayBoxHelp{"Press any key to close Display Box.", ""};

// The box's fixed texts, yellow on blue: the name label, the column heads and
// the twelve set labels.
void DrawCardLabels(Machine& m);

// Opens the box, shows `player`'s name and `cards`, waits for any key and
// closes the box. The caller has set the status rows.
void ShowCardBox(Machine& m, const PlayerRecord& player, const ShownCards& cards);

// The box with marking on: a bar over the rows that hold a card, an owned
// card with its copies' mark beside its number (CopiesMark), and the bottom
// frame counting the cards owned. What it does with an input: Up and Down
// (or the wheel) move the bar, and so does a click on a card's row; Space or
// Ins marks or unmarks the card under it, + and - add and take off a copy;
// any other key (or a right click) closes it. A box without cards closes on
// any key.
class MarkingCardBox {
 public:
  enum class Outcome { kNone, kMoved, kMark, kAdd, kRemove, kClosed };

  // Over the box that OpenWindow opened; it keeps references to all four.
  MarkingCardBox(Machine& m, const PlayerMatch& match, const ShownCards& cards,
                 const CollectionMarks& marks);

  // The rows, the bar, the marks and the count.
  void Draw() const;
  // The rows as the box without marking shows them, and no count.
  void DrawUnmarked() const;
  Outcome HandleInput(const Input& input);
  // The card under the bar.
  CardKey Current() const;
  // The bar on the next row, after a mark; it stays on the last.
  void Next();

 private:
  const SetCard& CardOf(const CardSetInfo& set) const;
  CardKey KeyOf(const CardSetInfo& set) const;
  Outcome Click(const MouseEvent& event);

  Machine& m_;
  const PlayerMatch& match_;
  const ShownCards& cards_;
  const CollectionMarks& marks_;
  std::vector<CardSetInfo> held_;  // the sets with a card, in row order
  std::size_t bar_ = 0;            // in held_
};

// The status rows while the box marks cards, made from its keys.
KeyHints MarkingCardHints();

// The box of MarkingCardBox from its opening to its closing: Space or Ins
// marks through `marks`, + and - count copies. With marking off (or turned
// off by a fault), the box of ShowCardBox.
void ShowCardBox(Machine& m, const PlayerMatch& match, const ShownCards& cards,
                 CollectionMarks& marks);

}  // namespace vantrel
