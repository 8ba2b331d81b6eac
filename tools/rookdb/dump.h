#pragma once
// Printing a card database back as a checklist.

#include <string>
#include <vector>

#include "database_files.h"

namespace vantrel::rookdb {

struct DumpOutcome {
  std::string csv;                  // the checklist text, when it could be made
  std::vector<std::string> errors;  // why not
};

// Every card of YEAR.DAT with its player's names from ROOK.DAT, as checklist
// rows (set by name, card as plain digits) after the header line, ordered by
// last name, first name, set number, year and card number. Needs ROOK.DAT and
// YEAR.DAT only; a card whose player or set does not exist is an error.
DumpOutcome DumpDatabase(const DatabaseFiles& files);

// The database's cards as rows in that order (the same check).
DumpOutcome DumpRows(const DatabaseFiles& files, std::vector<CardRow>& rows);

}  // namespace vantrel::rookdb
