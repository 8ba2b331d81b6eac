#pragma once
// Building a card database from checklist rows.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cardfile/cardmfg.h"
#include "cardfile/records.h"
#include "checklist.h"

namespace vantrel::rookdb {

// The four files' contents, decoded.
struct Database {
  std::vector<PlayerRecord> players;  // ROOK.DAT, record n at [n - 1]
  std::vector<IndexEntry> index;      // ROOK.IDX
  std::vector<YearEntry> years;       // YEAR.DAT
  std::vector<YearSets> cardMfg;      // CARDMFG.DAT
};

// Orders two players by last name, then first name, letter case and accents
// aside; ties are broken by the exact bytes so the order is total.
// Negative, zero or positive like strcmp.
int ComparePlayers(std::string_view lastA, std::string_view firstA, std::string_view lastB,
                   std::string_view firstB);

struct BuildOutcome {
  std::optional<Database> db;      // set when the rows make a valid database
  std::vector<Diagnostic> errors;  // otherwise why not, by line
};

// Sorts and numbers the rows into the four files' records:
//  - ROOK.DAT: one record per player (same first and last name), sorted by
//    name; per set the earliest card (then the lowest number);
//  - ROOK.IDX: the players with a card in Donruss, Donruss Rookies, Fleer or
//    Fleer Update, in the same order;
//  - YEAR.DAT: every card, by year, set number, card number, player;
//  - CARDMFG.DAT: each year 1981-1991 with the codes of its sets that have
//    cards, in set-number order (empty codes for a year without cards).
// Refuses duplicate rows and anything beyond the tables' capacities.
BuildOutcome BuildDatabase(const std::vector<CardRow>& rows);

// What the program's lists of at most 200 cannot show whole: a three-letter
// start of a last name shared by more than 200 players of the name index, or
// a set of a year with more than 200 cards. One line each.
std::vector<std::string> CapacityWarnings(const Database& db);

// Parses a checklist and builds it into `dir`. On success the outcome holds
// the database written; otherwise every problem (each bad row), in line
// order, and nothing is written. Throws std::runtime_error when the files
// cannot be written.
BuildOutcome BuildFromChecklist(std::string_view csv, const std::filesystem::path& dir);

}  // namespace vantrel::rookdb
