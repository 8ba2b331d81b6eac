#pragma once
// The twelve card sets: their SetNumber (the files' 16-bit set field), their
// one-character CardSetCode (CARDMFG.DAT) and their names.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vantrel {

inline constexpr int kSetCount = 12;

// Numbered as in the files: Bowman is set 1, Upper Deck Ext. set 12.
enum class CardSet : std::int16_t {
  kBowman = 1,
  kDonruss,
  kDonrussRookies,
  kFleer,
  kFleerUpdate,
  kLeaf,
  kScore,
  kScoreTraded,
  kTopps,
  kToppsTraded,
  kUpperDeck,
  kUpperDeckExt,
};

// The SetNumber of a set, 1 to 12.
constexpr std::int16_t Number(CardSet set) { return static_cast<std::int16_t>(set); }

struct CardSetInfo {
  CardSet set;
  char code;              // CardSetCode: "1".."9", "A", "B", "C"
  std::string_view name;  // as the set box and the dump show it

  constexpr std::int16_t SetNumber() const { return Number(set); }
};

// The twelve sets in SetNumber order.
const std::array<CardSetInfo, kSetCount>& CardSets();
// The set of a SetNumber (1..12), or nothing.
std::optional<CardSetInfo> CardSetByNumber(int setNumber);
// The set whose CardSetCode is exactly `code` (no case folding), or nothing.
std::optional<CardSetInfo> CardSetByCode(char code);
// The set a user names: by its name in any letter case ("upper deck ext."),
// or by its code ("c").
std::optional<CardSetInfo> CardSetNamed(std::string_view text);

// Fleer Update numbers are written with a "U" before the digits, Score
// Traded and Topps Traded numbers with a "T" after them.
bool HasUPrefix(int setNumber);
bool HasTSuffix(int setNumber);

}  // namespace vantrel
