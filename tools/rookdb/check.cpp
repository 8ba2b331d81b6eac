/*
 * Examines the four database files as read into memory and returns a sorted list of the faults in
 * them. CheckDatabase judges the sizes first and decodes only files whose bytes are at hand, since
 * later checks compare files with one another and must skip what could not be read. The checks
 * report through Checker::Add, which counts every fault but keeps a limited number for each file.
 * A fault in one file does not stop the checks of the others. At the end the faults are put in
 * file and record order, and FormatFault turns one into a line of text.
 */
#include "check.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <tuple>

#include "base/ascii.h"
#include "base/cp437.h"
#include "cardfile/text_forms.h"
#include "quote.h"

namespace vantrel::rookdb {
namespace {

// Only the space character is removed, and the result is a view into the argument, so it must not
// outlive that text.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool HasControl(std::string_view text) {
  for (char c : text) {
    // Without the cast, a signed char would make every code from 128 up negative and count
    // accented letters as control characters.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return true;
  }
  return false;
}

// A stored text for a message: trailing blanks dropped, shown as UTF-8, a
// short prefix of a long one.
std::string Quote(std::string_view text) {
  return QuoteField(Cp437ToUtf8(TrimTrailingBlanks(text)));
}

// The result of the lookup is used without a test, so callers make sure that the set number is a
// known one first.
std::string SetName(int setNumber) { return std::string(CardSetByNumber(setNumber)->name); }

struct Checker {
  std::vector<Fault> faults;
  std::map<std::string, int, std::less<>> found;  // faults per file, kept or not

  void Add(std::string_view file, int record, std::string message) {
    // The count goes up before the test, so found also covers the faults not kept; CheckDatabase
    // reports the difference. Those kept are the first found, which need not be those with the
    // lowest record numbers.
    if (++found[std::string(file)] > kMaxFaultsPerFile) return;
    faults.push_back({std::string(file), record, std::move(message)});
  }

  // Whether the file can be read as records; reports why not. A file too
  // long to be read is judged by its length.
  bool CheckRecordFile(std::string_view name, const DatabaseFiles& files,
                       const std::optional<std::string>& bytes, std::size_t recordSize,
                       std::size_t capacity, std::string_view table) {
    const auto tooLong = files.tooLong.find(name);
    // tooLong maps a file's name to its length; only a file in neither place is missing.
    if (!bytes && tooLong == files.tooLong.end()) {
      Add(name, 0, "missing");
      return false;
    }
    const std::uintmax_t length = bytes ? bytes->size() : tooLong->second;
    if (length % recordSize != 0) {
      Add(name, 0,
          "length " + std::to_string(length) + " is not a whole number of " +
              std::to_string(recordSize) + "-byte records");
    }
    // The division drops a part record at the end: 25 bytes in 10-byte records would count as 2.
    const std::uintmax_t count = length / recordSize;
    if (count > capacity) {
      // table ends the sentence, as in "5001 records, more than the 5000 name index holds".
      Add(name, 0,
          std::to_string(count) + " records, more than the " + std::to_string(capacity) + " " +
              std::string(table));
    }
    // A bad length or too many records do not make this false: the file is still decoded, so its
    // records are checked as well.
    return bytes.has_value();
  }

  // The display shows a card number, its set's mark included, in four
  // columns; a longer one would lose its first characters.
  void CheckCardNo(std::string_view file, int record, int cardNo, int setNumber,
                   bool namingSet = true) {
    if (CardNoShowsWhole(cardNo, setNumber)) return;
    Add(file, record,
        (namingSet ? SetName(setNumber) + " card " : std::string("card ")) +
            MarkedCardNo(cardNo, setNumber) + " is longer than the " +
            std::to_string(kCardNoWidth) + " characters a card number is shown in");
  }

  void CheckRecNo(std::string_view file, int record, int recNo,
                  const std::vector<PlayerRecord>* players) {
    // Null means the player file could not be read, so there is nothing to hold the number
    // against.
    if (!players) return;
    // Record numbers count from 1, so the number of records is itself a valid one.
    if (recNo < 1 || static_cast<std::size_t>(recNo) > players->size()) {
      Add(file, record,
          "PlayerRecNo " + std::to_string(recNo) + " is outside ROOK.DAT (" +
              (players->empty() ? std::string("which is empty")
                                : "records 1 to " + std::to_string(players->size())) +
              ")");
    }
  }

  void CheckIndex(const std::vector<IndexEntry>& index, const std::vector<PlayerRecord>* players) {
    unsigned char previous = 0;
    for (std::size_t i = 0; i < index.size(); ++i) {
      const int record = static_cast<int>(i + 1);
      const auto& entry = index[i];
      const auto first = static_cast<unsigned char>(entry.nameKey[0]);
      if (first < 'A' || first > 'Z') {
        Add(kIndexFile, record,
            "key " + Quote(entry.nameKey) + " does not begin with a capital letter A to Z");
      }
      // Only first letters are compared: BROWN before BAKER passes, CARTER before BAKER does not.
      if (first < previous) {
        Add(kIndexFile, record,
            "key " + Quote(entry.nameKey) +
                " is out of order: its first letter comes before that of record " +
                std::to_string(record - 1));
      }
      // Taking over even a letter that is out of order means each record is held against its
      // neighbour alone: A, C, B, B gives one fault, not two.
      previous = first;
      if (HasControl(entry.nameKey)) {
        Add(kIndexFile, record, "key holds a control character");
      }
      CheckRecNo(kIndexFile, record, entry.playerRecNo, players);
      // CheckRecNo reports a bad number but returns nothing, so the range is tested again before
      // the number serves as an index.
      if (players && entry.playerRecNo >= 1 &&
          static_cast<std::size_t>(entry.playerRecNo) <= players->size()) {
        const auto& last = (*players)[static_cast<std::size_t>(entry.playerRecNo - 1)].lastName;
        bool same = true;
        // The key is compared over its full length without letter case; the rest of a longer last
        // name plays no part.
        for (int k = 0; k < kNameKeyLength; ++k) {
          if (AsciiUpper(entry.nameKey[static_cast<std::size_t>(k)]) !=
              AsciiUpper(last[static_cast<std::size_t>(k)])) {
            same = false;
          }
        }
        if (!same) {
          Add(kIndexFile, record,
              "key " + Quote(entry.nameKey) + " is not the last name " + Quote(last) +
                  " of ROOK.DAT record " + std::to_string(entry.playerRecNo));
        }
      }
    }
  }

  void CheckPlayers(const std::vector<PlayerRecord>& players) {
    for (std::size_t i = 0; i < players.size(); ++i) {
      const int record = static_cast<int>(i + 1);
      const auto& player = players[i];
      if (HasControl(player.lastName) || HasControl(player.firstName)) {
        Add(kPlayerFile, record, "name holds a control character");
      }
      // A small first letter passes here, unlike in the index, where the key must begin with a
      // capital.
      if (const char first = AsciiUpper(player.lastName[0]); first < 'A' || first > 'Z') {
        Add(kPlayerFile, record,
            "last name " + Quote(player.lastName) + " does not begin with a letter A to Z");
      }
      // Code 255 shows as a blank but is none: no checklist may hold it, so
      // dump could not print the name for build.
      if (player.lastName.find('\xFF') != std::string::npos ||
          player.firstName.find('\xFF') != std::string::npos) {
        Add(kPlayerFile, record, "name holds a no-break space");
      }
      for (CardSet set : kRecordSets) {
        const int year = player.Card(set).year;
        if (year != 0 && (year < kFirstYear || year > kLastYear)) {
          Add(kPlayerFile, record,
              SetName(Number(set)) + " year " + std::to_string(year) +
                  " is neither 0 nor from 1981 to 1991");
        }
        // Year 0 means no card in this set, so its number is not looked at.
        if (year != 0) CheckCardNo(kPlayerFile, record, player.Card(set).cardNo, Number(set));
      }
    }
  }

  void CheckYears(const std::vector<YearEntry>& years, const std::vector<PlayerRecord>* players) {
    int previous = 0;
    // Each card by its player's name as a checklist gives it, since build
    // makes one player of one name: the record of its first listing.
    std::map<std::tuple<std::string, std::string, int, int, int>, int> cards;
    for (std::size_t i = 0; i < years.size(); ++i) {
      const int record = static_cast<int>(i + 1);
      const auto& entry = years[i];
      if (entry.year < kFirstYear || entry.year > kLastYear) {
        Add(kYearFile, record, "year " + std::to_string(entry.year) + " is not from 1981 to 1991");
      }
      if (entry.year < previous) {
        Add(kYearFile, record,
            "year " + std::to_string(entry.year) + " is out of order: record " +
                std::to_string(record - 1) + " has " + std::to_string(previous));
      }
      previous = entry.year;
      if (entry.setNumber < 1 || entry.setNumber > kSetCount) {
        Add(kYearFile, record,
            "set number " + std::to_string(entry.setNumber) + " is not from 1 to 12");
      } else {
        // Reached only with a set number from 1 to 12, as the mark shown with a card number
        // depends on the set.
        CheckCardNo(kYearFile, record, entry.cardNo, entry.setNumber, false);
      }
      // A checklist's card is digits.
      if (entry.cardNo < 0) {
        Add(kYearFile, record,
            "card number " + std::to_string(entry.cardNo) + " is not from 0 to " +
                std::to_string(kMaxCardNo));
      }
      CheckRecNo(kYearFile, record, entry.playerRecNo, players);
      if (players && entry.playerRecNo >= 1 &&
          static_cast<std::size_t>(entry.playerRecNo) <= players->size()) {
        const auto& player = (*players)[static_cast<std::size_t>(entry.playerRecNo - 1)];
        // Blanks at both ends go and the first letter is raised, so "smith" and "Smith" are one
        // player even under two record numbers; "SMITH" stays another.
        std::string last(TrimBlanks(player.lastName));
        if (!last.empty()) last[0] = AsciiUpper(last[0]);
        const auto [at, fresh] =
            cards.try_emplace({std::move(last), std::string(TrimBlanks(player.firstName)),
                               entry.setNumber, entry.year, entry.cardNo},
                              record);
        // try_emplace keeps the first entry, so a third listing also names the record of the
        // first.
        if (!fresh) Add(kYearFile, record, "the same card as record " + std::to_string(at->second));
      }
    }
  }

  // The four sets the program reads from ROOK.DAT must tell the same story
  // as YEAR.DAT, or the two searches disagree about a player.
  void CheckAgreement(const std::vector<YearEntry>& years,
                      const std::vector<PlayerRecord>& players) {
    std::set<std::tuple<int, int, int, int>> cards;  // player, set, year, number
    for (std::size_t i = 0; i < years.size(); ++i) {
      const auto& entry = years[i];
      // CheckYears has already reported such a number, and there is no player to compare with.
      if (entry.playerRecNo < 1 || static_cast<std::size_t>(entry.playerRecNo) > players.size()) {
        continue;
      }
      cards.emplace(entry.playerRecNo, entry.setNumber, entry.year, entry.cardNo);
      if (!IsRecordSet(entry.setNumber)) continue;
      const auto& player = players[static_cast<std::size_t>(entry.playerRecNo - 1)];
      const SetCard& held = player.sets[static_cast<std::size_t>(entry.setNumber - 1)];
      const std::string whose = "ROOK.DAT record " + std::to_string(entry.playerRecNo) + " (" +
                                Cp437ToUtf8(PlayerName(player)) + ")";
      // If ROOK.DAT holds 1985 no. 100, an entry of 1985 no. 40 is a fault, being earlier, while
      // 1986 no. 5 is in order, as a player may have later cards of the set.
      if (held.year == 0) {
        Add(kYearFile, static_cast<int>(i + 1),
            "a " + SetName(entry.setNumber) + " card of " + std::to_string(entry.year) + ", but " +
                whose + " has no " + SetName(entry.setNumber) + " card");
      } else if (std::tie(entry.year, entry.cardNo) < std::tie(held.year, held.cardNo)) {
        // The display box shows a player's earliest card of a set.
        Add(kYearFile, static_cast<int>(i + 1),
            "a " + SetName(entry.setNumber) + " card " + std::to_string(entry.cardNo) + " of " +
                std::to_string(entry.year) + ", earlier than the card " +
                std::to_string(held.cardNo) + " of " + std::to_string(held.year) + " that " +
                whose + " holds");
      }
    }
    // The other direction: the card held in a player's record must itself be among his year
    // entries. Together with the loop above this makes it his earliest one.
    for (std::size_t i = 0; i < players.size(); ++i) {
      const int recNo = static_cast<int>(i + 1);
      for (CardSet set : kRecordSets) {
        const SetCard& pair = players[i].Card(set);
        if (pair.year != 0 && !cards.count({recNo, Number(set), pair.year, pair.cardNo})) {
          Add(kPlayerFile, recNo,
              SetName(Number(set)) + " card " + std::to_string(pair.cardNo) + " of " +
                  std::to_string(pair.year) + " is not in YEAR.DAT");
        }
      }
    }
  }

  void CheckCardMfg(const std::string& text, const std::vector<YearEntry>* years) {
    const YearSetsList list = ParseYearSets(text, kYearSetsCapacity);
    if (list.truncated) {
      Add(kCardMfgFile, 0,
          "more than " + std::to_string(kYearSetsCapacity) +
              " pairs; the program reads only the first " + std::to_string(kYearSetsCapacity));
    }
    // The pair read for each year (its number from 1; 0 for none).
    std::array<int, kYearCount> pairOfYear{};
    for (std::size_t k = 0; k < list.pairs.size(); ++k) {
      CheckPair(list.pairs[k], static_cast<int>(k + 1), pairOfYear);
    }
    for (int year = kFirstYear; year <= kLastYear; ++year) {
      if (pairOfYear[static_cast<std::size_t>(year - kFirstYear)] == 0) {
        Add(kCardMfgFile, 0, "no pair for " + std::to_string(year));
      }
    }
    if (years) CheckSetsListed(list.pairs, pairOfYear, *years);
  }

  // One pair: its year, the year's first pair, and its codes.
  void CheckPair(const YearSets& pair, int pairNo, std::array<int, kYearCount>& pairOfYear) {
    // Four digits are made sure of first because std::stoi throws on text without a number.
    const bool fourDigits = pair.yearText.size() == 4 &&
                            pair.yearText.find_first_not_of("0123456789") == std::string::npos;
    if (!fourDigits) {
      Add(kCardMfgFile, pairNo, "year " + Quote(pair.yearText) + " is not four digits");
    } else if (const int year = std::stoi(pair.yearText); year >= kFirstYear && year <= kLastYear) {
      // Only years from kFirstYear to kLastYear come here; another four-digit year is passed over
      // without a fault. The first pair for a year keeps its place.
      int& first = pairOfYear[static_cast<std::size_t>(year - kFirstYear)];
      if (first != 0) {
        Add(kCardMfgFile, pairNo,
            "a second pair for " + pair.yearText + " (pair " + std::to_string(first) +
                " is the one read)");
      } else {
        first = pairNo;
      }
    }
    if (pair.setCodes.size() > static_cast<std::size_t>(kSetCount)) {
      Add(kCardMfgFile, pairNo, std::to_string(pair.setCodes.size()) + " set codes, more than 12");
    }
    std::array<bool, 256> seen{};
    for (char code : pair.setCodes) {
      bool& before = seen[static_cast<unsigned char>(code)];
      if (!CardSetByCode(code)) {
        Add(kCardMfgFile, pairNo, "unknown set code " + Quote(std::string(1, code)));
      } else if (before) {
        // A known code given three times makes two faults; an unknown one is reported as unknown
        // each time.
        Add(kCardMfgFile, pairNo, "set code " + Quote(std::string(1, code)) + " appears twice");
      }
      before = true;
    }
  }

  // Every set with cards of a year in YEAR.DAT is listed in the year's pair.
  void CheckSetsListed(const std::vector<YearSets>& pairs,
                       const std::array<int, kYearCount>& pairOfYear,
                       const std::vector<YearEntry>& years) {
    // Allows one fault for each year and set, however many cards YEAR.DAT has of it.
    std::set<std::pair<int, int>> reported;
    for (const auto& entry : years) {
      // These entries and those skipped below already have a fault of their own; the year must
      // also be in range before it serves as an index.
      if (entry.year < kFirstYear || entry.year > kLastYear) continue;
      const auto set = CardSetByNumber(entry.setNumber);
      const int pairNo = pairOfYear[static_cast<std::size_t>(entry.year - kFirstYear)];
      if (!set || pairNo == 0) continue;
      const auto& codes = pairs[static_cast<std::size_t>(pairNo - 1)].setCodes;
      if (codes.find(set->code) == std::string::npos &&
          reported.emplace(entry.year, entry.setNumber).second) {
        Add(kCardMfgFile, pairNo,
            std::to_string(entry.year) + " does not list " + std::string(set->name) +
                ", which has cards in YEAR.DAT");
      }
    }
  }
};

}  // namespace

std::string FormatFault(const Fault& fault) {
  // A summary entry has neither record nor message, so it is told apart by its count before the
  // record is looked at.
  if (fault.more > 0) return fault.file + ": and " + std::to_string(fault.more) + " more faults";
  if (fault.record == 0) return fault.file + ": " + fault.message;
  const char* unit = fault.file == kCardMfgFile ? " pair " : " record ";
  return fault.file + unit + std::to_string(fault.record) + ": " + fault.message;
}

std::vector<Fault> CheckDatabase(const DatabaseFiles& files) {
  Checker checker;
  const bool indexOk = checker.CheckRecordFile(kIndexFile, files, files.index, kIndexRecordSize,
                                               kNameIndexCapacity, "name index holds");
  const bool playersOk = checker.CheckRecordFile(
      kPlayerFile, files, files.players, kPlayerRecordSize, kMaxPlayers, "record numbers reach");
  const bool yearsOk = checker.CheckRecordFile(kYearFile, files, files.years, kYearRecordSize,
                                               kYearTableCapacity, "year table holds");
  if (!files.cardMfg) checker.Add(kCardMfgFile, 0, WhyUnread(files, kCardMfgFile));

  std::vector<PlayerRecord> players;
  if (playersOk) players = DecodePlayerFile(*files.players);
  std::vector<YearEntry> years;
  if (yearsOk) years = DecodeYearFile(*files.years);
  // The pointer is null for a file that could not be read, so the checks can tell that from a file
  // with no records.
  const auto* playersPtr = playersOk ? &players : nullptr;

  if (indexOk) checker.CheckIndex(DecodeIndexFile(*files.index), playersPtr);
  if (playersOk) checker.CheckPlayers(players);
  if (yearsOk) checker.CheckYears(years, playersPtr);
  if (playersOk && yearsOk) checker.CheckAgreement(years, players);
  if (files.cardMfg) checker.CheckCardMfg(*files.cardMfg, yearsOk ? &years : nullptr);

  // Ranks by the file's place in the list, then by record, so record 0, a fault of the whole file,
  // comes first.
  auto rank = [](const Fault& f) {
    const std::array<std::string_view, 4> order = {kIndexFile, kPlayerFile, kYearFile,
                                                   kCardMfgFile};
    for (std::size_t i = 0; i < order.size(); ++i) {
      if (f.file == order[i]) return std::make_pair(i, f.record);
    }
    return std::make_pair(order.size(), f.record);
  };
  // Stable, so that two faults of one record stay in the order found.
  std::stable_sort(checker.faults.begin(), checker.faults.end(),
                   [&](const Fault& a, const Fault& b) { return rank(a) < rank(b); });
  // After the faults kept of a file, the count of the others.
  std::vector<Fault> all;
  for (std::size_t i = 0; i < checker.faults.size(); ++i) {
    all.push_back(std::move(checker.faults[i]));
    // The name is read from the new place, since the element in checker.faults has been moved
    // from.
    const std::string& file = all.back().file;
    if (i + 1 < checker.faults.size() && checker.faults[i + 1].file == file) continue;
    if (const int found = checker.found[file]; found > kMaxFaultsPerFile) {
      // With 5 faults beyond the limit, this adds an entry that stands for those 5. The new entry
      // copies the name before push_back may move the storage that file refers to.
      all.push_back({file, 0, "", found - kMaxFaultsPerFile});
    }
  }
  return all;
}

}  // namespace vantrel::rookdb
