#include "import/name_aliases.h"

#include <algorithm>
#include <set>

#include "cardfile/name_forms.h"
#include "import/names.h"

namespace vantrel::rookdb::players {

NameAliases FindAliases(const std::vector<PlayerCard>& cards, std::vector<std::string>& nicknames) {
  NameAliases aliases;
  std::set<std::string> known;  // every name a card gives, first then last
  for (const PlayerCard& card : cards) {
    known.insert(Joined(FoldedName(card.firstName), FoldedName(card.lastName)));
  }
  // A first name with a middle name or initial ("Roy Lee", "Greg W.") is
  // one more form of its first word where other cards give that alone.
  for (const PlayerCard& card : cards) {
    const std::string first = FoldedName(card.firstName);
    const std::size_t blank = first.find(' ');
    if (blank == std::string::npos ||
        !known.count(Joined(first.substr(0, blank), FoldedName(card.lastName)))) {
      continue;
    }
    aliases.middleNames[Joined(FoldedName(WithoutJunior(card.lastName)), first)] =
        first.substr(0, blank);
  }
  // A player known by his nickname on other cards goes by it on the card
  // that gives both, and his given name is one more form of it.
  aliases.byNickname.assign(cards.size(), false);
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const PlayerCard& card = cards[i];
    if (card.nickname.empty() ||
        !known.count(Joined(FoldedName(card.nickname), FoldedName(card.lastName)))) {
      continue;
    }
    aliases.byNickname[i] = true;
    aliases
        .nicknames[Joined(FoldedName(WithoutJunior(card.lastName)), FoldedName(card.firstName))] =
        FoldedName(card.nickname);
    const std::string line = card.lastName + ": \"" + card.nickname + "\" for " + card.firstName;
    if (card.rookie && std::find(nicknames.begin(), nicknames.end(), line) == nicknames.end()) {
      nicknames.push_back(line);
    }
  }
  return aliases;
}

Card Prepared(const PlayerCard& card, bool byNickname, const NameAliases& aliases) {
  Card c{&card, byNickname ? card.nickname : card.firstName, {}, {}};
  const std::string last = FoldedName(WithoutJunior(card.lastName));
  std::string first = FoldedName(c.first);
  if (auto alias = aliases.nicknames.find(Joined(last, first)); alias != aliases.nicknames.end()) {
    first = alias->second;
  }
  if (auto shorter = aliases.middleNames.find(Joined(last, first));
      shorter != aliases.middleNames.end()) {
    first = shorter->second;
  }
  c.spelling = Joined(FoldedName(card.lastName), FoldedName(c.first));
  c.key = Joined(last, CommonFirstName(first));
  c.junior = WithoutJunior(card.lastName).size() != card.lastName.size();
  return c;
}

}  // namespace vantrel::rookdb::players
