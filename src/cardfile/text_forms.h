#pragma once
// The text forms of a player's name and of a card number.

#include <cstddef>
#include <string>

#include "cardfile/records.h"

namespace vantrel {

// FirstName and LastName without their trailing blanks, joined by one blank.
std::string PlayerName(const PlayerRecord& record);

// The columns a card number is shown in.
inline constexpr std::size_t kCardNoWidth = 4;

// The card number with its set's marker: "U" before the digits for Fleer
// Update, "T" after them for Score Traded and Topps Traded.
std::string MarkedCardNo(int cardNo, int setNumber);

// MarkedCardNo right-aligned in kCardNoWidth columns: the rightmost four
// characters of three blanks followed by it.
std::string CardNoText(int cardNo, int setNumber);

// Whether CardNoText shows the whole of MarkedCardNo.
bool CardNoShowsWhole(int cardNo, int setNumber);

}  // namespace vantrel
