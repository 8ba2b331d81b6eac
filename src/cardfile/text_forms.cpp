/*
 * Builds the shown forms of names and card numbers; CardNoText and CardNoShowsWhole both start
 * from MarkedCardNo, so they agree on what fits.
 */
#include "cardfile/text_forms.h"

namespace vantrel {

std::string PlayerName(const PlayerRecord& record) {
  return TrimTrailingBlanks(record.firstName) + " " + TrimTrailingBlanks(record.lastName);
}

std::string MarkedCardNo(int cardNo, int setNumber) {
  std::string text = std::to_string(cardNo);
  if (HasUPrefix(setNumber)) text = "U" + text;
  if (HasTSuffix(setNumber)) text += "T";
  return text;
}

std::string CardNoText(int cardNo, int setNumber) {
  // Three blanks plus at least one digit make four characters, so the subtraction cannot wrap.
  const std::string text = std::string(kCardNoWidth - 1, ' ') + MarkedCardNo(cardNo, setNumber);
  return text.substr(text.size() - kCardNoWidth);
}

bool CardNoShowsWhole(int cardNo, int setNumber) {
  return MarkedCardNo(cardNo, setNumber).size() <= kCardNoWidth;
}

}  // namespace vantrel
