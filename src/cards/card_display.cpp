#include "cards/card_display.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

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

void PutCardLines(CardTables& tables, CardSet set, std::int16_t year, std::string number) {
  const auto s = static_cast<std::size_t>(Number(set));
  tables.cardLines[2 * s + 1] = std::to_string(year);
  tables.cardLines[2 * s + 2] = std::move(number);
}

}  // namespace

void BuildCardLines(CardTables& tables, int match) {
  const PlayerRecord& player = tables.matchRecords[static_cast<std::size_t>(match)];
  tables.cardLines[1] = player.lastName;
  tables.cardLines[2] = player.firstName;
  for (const auto& set : CardSets()) PutCardLines(tables, set.set, 0, "0");
  PutCardLines(tables, CardSet::kDonruss, player.Card(CardSet::kDonruss).year,
               std::to_string(player.Card(CardSet::kDonruss).cardNo));
  PutCardLines(tables, CardSet::kDonrussRookies, player.Card(CardSet::kDonrussRookies).year,
               std::to_string(player.Card(CardSet::kDonrussRookies).cardNo));
  PutCardLines(tables, CardSet::kFleer, player.Card(CardSet::kFleer).year,
               std::to_string(player.Card(CardSet::kFleer).cardNo));
  std::string fleerUpdateNo = "U";
  fleerUpdateNo += std::to_string(player.Card(CardSet::kFleerUpdate).cardNo);
  PutCardLines(tables, CardSet::kFleerUpdate, player.Card(CardSet::kFleerUpdate).year,
               std::move(fleerUpdateNo));
}

void DrawCardLabels(Machine& m) {
  PrintAt(m, 4, 40, kLabel, "Name: ");
  PrintAt(m, 6, kYearColumn, kLabel, "Year        No.");
  PrintAt(m, 7, kYearColumn, kLabel, std::string(15, '\xC4'));
  for (int s = 1; s <= kSetCount; ++s)
    PrintAt(m, 7 + s, 40, kLabel, kSetLabels[static_cast<std::size_t>(s - 1)]);
}

void ShowCardBox(CardContext& context, int match) {
  Machine& m = context.machine;
  CardTables& tables = context.tables;
  BuildCardLines(tables, match);
  const WindowScope window = OpenWindow(m, Rect::Sized(3, 38, 18, 37), {.attribute = kBoxAttr});
  FastPrint(m, 3, 44, kBoxAttr, "[Rookie Card Display Box]");
  DrawCardLabels(m);
  // The longest names (13 + 1 + 15 characters) would touch the frame.
  PrintAt(m, 4, kNameColumn, kValue,
          FitName(TrimTrailingBlanks(tables.cardLines[2]), TrimTrailingBlanks(tables.cardLines[1]),
                  kNameWidth));
  for (int s = 1; s <= kSetCount; ++s) {
    const std::size_t i = 2 * static_cast<std::size_t>(s) + 1;
    if (tables.cardLines[i] == "0") continue;
    PrintAt(m, 7 + s, kYearColumn, kValue, tables.cardLines[i]);
    const std::string number = "   " + TrimTrailingBlanks(tables.cardLines[i + 1]);
    PrintAt(m, 7 + s, kNumberColumn, kValue, number.substr(number.size() - 4));
  }
  int promptColumn = 57;
  MarqueePrompt(m, 20, promptColumn, kValue, " Press any key ");
}

}  // namespace vantrel
