#pragma once
// Which of the twelve sets a card-list release is, which of its sets make up
// its base set, and how its card numbers read.

#include <optional>
#include <string>
#include <string_view>

namespace vantrel::rookdb {

// A release named "YEAR MAKER[ Baseball]" (a file name "YEAR-MAKER" reads the
// same). SetNumber is 0 when MAKER is none of the twelve sets.
struct ReleaseName {
  int year = 0;
  int setNumber = 0;
  std::string maker;  // as written, e.g. "Score Rookie & Traded"
};

// The year and maker of a release name, or nothing when it does not start
// with a four-digit year followed by a maker.
std::optional<ReleaseName> ParseReleaseName(std::string_view text);

// Whether a set of a release is (part of) its base set: "Base Set",
// "Base Set Series 2", "Series 1", "Low Series", "High Series", or the
// release's own name ("1987 Fleer"). Every other set is an insert, subset or
// sticker set.
bool IsBaseSet(std::string_view setName, const ReleaseName& release);

// The number of a card of set `setNumber` without its set's marker: "U-27"
// or "U27" in Fleer Update, "98T" in Score Traded and Topps Traded; the
// marker may be left out. A single small letter after the number marks a
// printing variation ("603a") and is dropped; `variation` says so. Nothing
// when the text is not such a number or lies outside 1..32767.
std::optional<int> ParseCardNumber(std::string_view text, int setNumber, bool* variation = nullptr);

// The set a card of a release belongs to: the high numbers 701-800 of
// Upper Deck from 1989 on are Upper Deck Ext.
int CardSetOf(const ReleaseName& release, int cardNo);

}  // namespace vantrel::rookdb
