#include "cardfile/card_sets.h"

#include "base/ascii.h"

namespace vantrel {
namespace {

constexpr std::array<CardSetInfo, kSetCount> kCardSets = {{
    {CardSet::kBowman, '1', "Bowman"},
    {CardSet::kDonruss, '2', "Donruss"},
    {CardSet::kDonrussRookies, '3', "Donruss Rookies"},
    {CardSet::kFleer, '4', "Fleer"},
    {CardSet::kFleerUpdate, '5', "Fleer Update"},
    {CardSet::kLeaf, '6', "Leaf"},
    {CardSet::kScore, '7', "Score"},
    {CardSet::kScoreTraded, '8', "Score Traded"},
    {CardSet::kTopps, '9', "Topps"},
    {CardSet::kToppsTraded, 'A', "Topps Traded"},
    {CardSet::kUpperDeck, 'B', "Upper Deck"},
    {CardSet::kUpperDeckExt, 'C', "Upper Deck Ext."},
}};

static_assert([] {
  for (std::size_t i = 0; i < kCardSets.size(); ++i) {
    if (kCardSets[i].SetNumber() != static_cast<int>(i) + 1) return false;
  }
  return true;
}());

}  // namespace

const std::array<CardSetInfo, kSetCount>& CardSets() { return kCardSets; }

std::optional<CardSetInfo> CardSetByNumber(int setNumber) {
  if (setNumber < 1 || setNumber > kSetCount) return std::nullopt;
  return kCardSets[static_cast<std::size_t>(setNumber - 1)];
}

std::optional<CardSetInfo> CardSetByCode(char code) {
  for (const auto& set : kCardSets) {
    if (set.code == code) return set;
  }
  return std::nullopt;
}

std::optional<CardSetInfo> CardSetNamed(std::string_view text) {
  if (text.size() == 1) return CardSetByCode(AsciiUpper(text)[0]);
  for (const auto& set : kCardSets) {
    if (EqualsIgnoringAsciiCase(set.name, text)) return set;
  }
  return std::nullopt;
}

bool HasUPrefix(int setNumber) { return setNumber == Number(CardSet::kFleerUpdate); }

bool HasTSuffix(int setNumber) {
  return setNumber == Number(CardSet::kScoreTraded) || setNumber == Number(CardSet::kToppsTraded);
}

}  // namespace vantrel
