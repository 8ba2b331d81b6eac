#pragma once
// The text forms of a player's name and of a card number.

#include <string>

#include "cardfile/records.h"

namespace vantrel {

// FirstName and LastName without their trailing blanks, joined by one blank.
std::string PlayerName(const PlayerRecord& record);

// The card number right-aligned in four columns: "U" before the digits for
// Fleer Update, "T" after them for Score Traded and Topps Traded; the
// rightmost four characters of three blanks followed by that text.
std::string CardNoText(int cardNo, int setNumber);

}  // namespace vantrel
