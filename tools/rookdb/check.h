#pragma once
// Validating an existing card database against the rules of its format.

#include <string>
#include <vector>

#include "database_files.h"

namespace vantrel::rookdb {

// One broken rule: the file, the record (or CARDMFG.DAT pair) from 1, 0 for
// the file as a whole, and what is wrong.
struct Fault {
  std::string file;
  int record = 0;
  std::string message;
  int more = 0;  // when above 0: stands for that many further faults of File, not kept
};

// The faults kept of one file; past them, one Fault counts the rest.
inline constexpr int kMaxFaultsPerFile = 100;

// "ROOK.IDX record 12: ..." or "ROOK.IDX: ..." ("pair" for CARDMFG.DAT), or
// "ROOK.IDX: and 12 more faults".
std::string FormatFault(const Fault& fault);

// Every rule the files break, file by file in record order:
//  - each of the four files must exist and be no longer than its kind can
//    be (a longer one is judged by its length alone);
//  - a record file's length must be a whole number of records, and its
//    records must fit the program's tables (5,000 index entries, 10,000
//    year entries, 32,767 players);
//  - ROOK.IDX: each key begins with a capital letter A-Z, first letters
//    never decrease, PlayerRecNo lies in ROOK.DAT, the key is the start of
//    that record's last name (letter case aside);
//  - ROOK.DAT: each last name begins with a letter A-Z (either case), each
//    year of the four sets the program reads is 0 or 1981-1991;
//  - YEAR.DAT: years 1981-1991 and never decreasing, set numbers 1-12,
//    card numbers 0-32767, PlayerRecNo in ROOK.DAT, no card twice for one
//    name (build makes one player of each name);
//  - YEAR.DAT and ROOK.DAT agree on the four sets the program reads from
//    the record: a card in YEAR.DAT means a card of that set in the
//    player's record, no earlier than the record's, and the record's card
//    of a set is one of the player's cards in YEAR.DAT;
//  - CARDMFG.DAT: at most 45 pairs, years as four digits, one pair for each
//    year 1981-1991, at most 12 codes, only known codes, none twice, and
//    every set that has cards in YEAR.DAT in a year listed for that year;
//  - no name or key holds a control character, and no name the no-break
//    space (code 255), which no checklist may hold.
// At most kMaxFaultsPerFile faults of a file are kept, then their count.
std::vector<Fault> CheckDatabase(const DatabaseFiles& files);

}  // namespace vantrel::rookdb
