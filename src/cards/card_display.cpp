#include "cards/card_display.h"

#include <array>
#include <string>
#include <string_view>
#include <tuple>

#include "cardfile/text_forms.h"
#include "cards/player_match.h"
#include "screen/boxes.h"
#include "screen/direct_video.h"
#include "screen/effects.h"
#include "screen/windows.h"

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

constexpr std::array<std::string_view, kSetCount> kSetLabels = {
    "Bowman.........:", "Donruss........:", "Donruss Rookies:", "Fleer..........:",
    "Fleer Update...:", "Leaf...........:", "Score..........:", "Score Traded...:",
    "Topps..........:", "Topps Traded...:", "Upper Deck.....:", "Upper Deck Ext.:",
};

}  // namespace

ShownCards CardsShown(const CardTables& tables, std::int16_t playerRecNo,
                      const PlayerRecord& player) {
  ShownCards cards;
  for (const std::uint16_t at : tables.cardsOf.EntriesOf(playerRecNo)) {
    const YearEntry& entry = tables.yearTable[at];
    const auto set = CardSetByNumber(entry.setNumber);
    if (!set || IsRecordSet(entry.setNumber) || entry.year == 0) continue;
    std::optional<SetCard>& shown = cards[static_cast<std::size_t>(entry.setNumber - 1)];
    const SetCard card{entry.year, entry.cardNo};
    if (!shown || std::tie(card.year, card.cardNo) < std::tie(shown->year, shown->cardNo))
      shown = card;
  }
  for (const CardSet set : kRecordSets) {
    const SetCard& card = player.Card(set);
    if (card.year != 0) cards[static_cast<std::size_t>(Number(set) - 1)] = card;
  }
  return cards;
}

void DrawCardLabels(Machine& m) {
  PrintAt(m, 4, 40, kLabel, "Name: ");
  PrintAt(m, 6, kYearColumn, kLabel, "Year        No.");
  PrintAt(m, 7, kYearColumn, kLabel, std::string(15, '\xC4'));
  for (std::size_t s = 0; s < kSetLabels.size(); ++s)
    PrintAt(m, 8 + static_cast<int>(s), 40, kLabel, kSetLabels[s]);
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
    const int row = 7 + set.SetNumber();
    PrintAt(m, row, kYearColumn, kValue, std::to_string(card->year));
    PrintAt(m, row, kNumberColumn, kValue, CardNoText(card->cardNo, set.SetNumber()));
  }
  int promptColumn = 57;
  MarqueePrompt(m, 20, promptColumn, kValue, " Press any key ");
}

}  // namespace vantrel
