#include "cardfile/text_forms.h"

namespace vantrel {

std::string PlayerName(const PlayerRecord& record) {
  return TrimTrailingBlanks(record.FirstName) + " " + TrimTrailingBlanks(record.LastName);
}

std::string CardNoText(int cardNo, int setNumber) {
  std::string text = std::to_string(cardNo);
  if (HasUPrefix(setNumber)) text = "U" + text;
  if (HasTSuffix(setNumber)) text += "T";
  text = "   " + text;
  return text.substr(text.size() - 4);
}

}  // namespace vantrel
