#include "shell/collection_import.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

#include "base/file_io.h"
#include "base/file_lookup.h"
#include "base/terminal_text.h"
#include "cardfile/database_journal.h"
#include "cardfile/sheet.h"
#include "cardfile/text_forms.h"
#include "cards/owned_cards.h"
#include "shell/database_faults.h"
#include "shell/lookup_database.h"
#include "shell/lookups.h"

namespace vantrel {
namespace fs = std::filesystem;
namespace {

// More than any spreadsheet of the twelve sets' cards holds.
constexpr std::uintmax_t kMostSheetBytes = std::uintmax_t{16} * 1024 * 1024;

// The sheet's bytes; nothing, with why said on `err`, when it cannot be read.
std::optional<std::string> ReadSheet(const fs::path& file, std::ostream& err) {
  std::ifstream in;
  std::string why;
  for (const std::string& line : OpenForReading(file, in)) why += (why.empty() ? "" : " ") + line;
  std::optional<std::string> text;
  if (why.empty()) {
    text = ReadAtMost(in, kMostSheetBytes);
    if (!text) why = "it cannot be read";
  }
  if (text && text->size() > kMostSheetBytes) why = "it is too large for a list of cards";
  if (why.empty()) return text;
  err << "vantrel: " << TerminalSafe(file.string()) << ": " << why << "\n";
  return std::nullopt;
}

// The cards the sheet's rows name, with the copies they add, and how many
// rows named none.
struct Matched {
  std::map<CardKey, int> copies;
  int rows = 0;
  int unmatched = 0;
};

// Matches every row; each one that names no card is said on `err`.
Matched MatchSheet(const Sheet& sheet, const CardFinder& finder, const std::string& shown,
                   std::ostream& err) {
  Matched matched;
  for (const SheetRow& row : sheet.rows) {
    ++matched.rows;
    std::string why;
    if (row.unreadable) {
      why = "unreadable: " + *row.unreadable;
    } else {
      const RowMatch match = finder.Match(row.setNumber, row.year, row.cardNo,
                                          RowName{row.lastName, row.firstName, row.wholeName});
      if (match.kind == RowMatch::Kind::kMatched) {
        matched.copies[match.card] += row.copies;
        continue;
      }
      why = match.why;
    }
    ++matched.unmatched;
    err << "vantrel: " << shown << ", line " << row.line << ": " << TerminalSafe(why) << "\n";
  }
  return matched;
}

// One card added: its set, year and number, the copies, its player.
std::string AddedLine(const CardRow& card, int copies) {
  return Padded(SetName(card.setNumber), 16) + std::to_string(card.year) +
         RightAligned(MarkedCardNo(card.cardNo, card.setNumber), 6) +
         RightAligned("+" + std::to_string(copies), 6) + "  " +
         TerminalSafe(card.firstName.empty() ? card.lastName
                                             : card.firstName + " " + card.lastName) +
         "\n";
}

// What was added (or would be), by year, set and number.
void Report(const Matched& matched, const CardFinder& finder, const CollectionImport& import,
            const fs::path& collection, std::ostream& out) {
  std::vector<std::pair<CardRow, int>> added;
  int copies = 0;
  for (const auto& [card, count] : matched.copies) {
    if (count == 0) continue;
    if (const std::optional<CardRow> row = finder.RowOf(card)) added.emplace_back(*row, count);
    copies += count;
  }
  std::sort(added.begin(), added.end(), [](const auto& a, const auto& b) {
    return std::tie(a.first.year, a.first.setNumber, a.first.cardNo) <
           std::tie(b.first.year, b.first.setNumber, b.first.cardNo);
  });
  out << (import.dryRun ? "Would add to " : "Added to ") << TerminalSafe(collection.string())
      << ":\n";
  for (const auto& [card, count] : added) out << AddedLine(card, count);
  out << copies << (copies == 1 ? " copy of " : " copies of ") << added.size()
      << (added.size() == 1 ? " card" : " cards") << " from " << matched.rows - matched.unmatched
      << " of " << matched.rows << (matched.rows == 1 ? " row" : " rows") << " of "
      << TerminalSafe(import.file.string())
      << (import.dryRun ? " (a dry run: nothing was written).\n" : ".\n");
}

// The copies added to the collection, all in one change under its lock.
bool Write(const Matched& matched, LookupCollection& collection, const LockWait& wait,
           std::ostream& err) {
  std::vector<CopiesChange> changes;
  for (const auto& [card, count] : matched.copies) {
    if (count == 0) continue;
    changes.push_back({card, [count = count](int now) { return now + count; }});
  }
  if (changes.empty()) return true;
  const auto fault = collection.file.Edit(CopiesEdit(collection.finder, std::move(changes)),
                                          wait ? wait : SleepingWait(kLockWaitSeconds));
  if (!fault) return true;
  err << "vantrel: " << TerminalSafe(CollectionFaultText(collection.file.Path(), *fault))
      << "; nothing was imported\n";
  return false;
}

// Why the import cannot begin: no collection, or the sheet is the
// collection file itself.
std::string Refusal(const CollectionImport& import, const std::optional<fs::path>& collection) {
  if (!collection) {
    return "--import-collection needs a collection file (--collection FILE, or "
           "$XDG_DATA_HOME/vantrel/collection.csv)";
  }
  std::error_code ec;
  if (fs::equivalent(import.file, *collection, ec))
    return TerminalSafe(import.file.string()) + " is the collection file itself";
  return {};
}

}  // namespace

int RunImport(const CollectionImport& import, const fs::path& folder, std::ostream& out,
              std::ostream& err, const std::optional<fs::path>& collectionPath,
              const LockWait& wait) {
  if (const std::string refusal = Refusal(import, collectionPath); !refusal.empty()) {
    WrongArguments(err, refusal);
    return kLookupWrongArguments;
  }
  const std::optional<std::string> text = ReadSheet(import.file, err);
  if (!text) return kLookupNothing;
  const std::string shown = TerminalSafe(import.file.string());
  const Sheet sheet = ParseSheet(*text);
  if (!sheet.fault.empty()) {
    err << "vantrel: " << shown << ": " << sheet.fault << "\n";
    return kLookupNothing;
  }
  LookupDatabase db;
  if (const auto fault = OpenLookupDatabase(folder, db, err)) {
    err << FaultLine(folder, *fault) << "\n";
    return kLookupNothing;
  }
  LookupCollection collection(*collectionPath, db);
  if (!LoadLookupCollection(collection, err, "nothing was imported")) return kLookupNothing;
  const Matched matched = MatchSheet(sheet, collection.finder, shown, err);
  if (!import.dryRun && !Write(matched, collection, wait, err)) return kLookupNothing;
  Report(matched, collection.finder, import, collection.file.Path(), out);
  if (matched.unmatched == 0) return kLookupFound;
  err << "vantrel: " << matched.unmatched << " of " << matched.rows << " rows of " << shown
      << (matched.unmatched == 1 ? " matched no card; it was" : " matched no card; they were")
      << " not added\n";
  return kLookupNothing;
}

}  // namespace vantrel
