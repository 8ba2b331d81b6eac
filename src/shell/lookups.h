#pragma once
// Look-ups without the full screen: `vantrel --find TEXT` and `vantrel
// --list YEAR [SET]`, through the searches the screens use, the cards owned
// or not of the whole database (`--missing`, `--owned`), the collection's
// summary (`--summary`) and its spare copies (`--duplicates`); printed as a
// table a person reads, as CSV (the checklist that rookdb build reads, where
// the look-up lists cards), or as JSON; and `vantrel --names`, the last
// names the name search knows.

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace vantrel {

enum class LookupFormat { kText, kCsv, kJson };

// "text", "csv" or "json".
std::optional<LookupFormat> LookupFormatNamed(std::string_view name);

struct Lookup {
  enum class Kind {
    kFind,
    kList,
    kDatabase,    // every card of the database: --missing or --owned alone
    kSummary,     // the cards owned of each set of each year
    kDuplicates,  // the cards owned more than once
    kNames,       // the last names of the name index
  };
  Kind kind = Kind::kFind;
  std::string text;                // --find: a name as the name field takes it
  int year = 0;                    // --list
  std::optional<int> setNumber{};  // --list: one set, or every set of the year
  LookupFormat format = LookupFormat::kText;
  // Which cards: all, only those not owned, or only those owned.
  enum class Cards { kAll, kMissing, kOwned };
  Cards cards = Cards::kAll;
};

// The exit statuses of a look-up.
inline constexpr int kLookupFound = 0;
inline constexpr int kLookupNothing = 1;  // nothing found, or the database refused

// Runs `lookup` on the database in `folder`: what it found on `out`, a
// database it cannot use or nothing found said on `err` in one line. The
// database is read under its folder's shared lock, which is let go before
// anything is written.
// With `collection` (the collection is on), each card says how many copies
// are owned: a column of marks in the text (the check mark for one, the
// count for more), "owned" and "copies" fields in JSON, and in the CSV
// "owned" and "copies" columns, left off with --missing or --owned so that
// the list stays a checklist rookdb build reads. A collection file that
// cannot be used is said on `err`; the look-up goes on without it, except
// with --missing, --owned, --summary or --duplicates, which it cannot answer
// then. Rows of the file that name no card of the database are counted on
// `err`.
int RunLookup(const Lookup& lookup, const std::filesystem::path& folder, std::ostream& out,
              std::ostream& err,
              const std::optional<std::filesystem::path>& collection = std::nullopt);

// The exit status of wrong arguments (--missing without a collection).
inline constexpr int kLookupWrongArguments = 2;

// The option that asked for a look-up of the collection ("--missing").
std::string LookupOptionName(const Lookup& lookup);
// The line after the one that says which argument is wrong.
inline constexpr std::string_view kTryHelpLine = "Try 'vantrel --help'.\n";

}  // namespace vantrel
