#pragma once
// Look-ups without the full screen: `vantrel --find TEXT` and `vantrel
// --list YEAR [SET]`, through the searches the screens use, printed as a
// table a person reads, as the checklist CSV that rookdb build reads, or as
// JSON; and `vantrel --names`, the last names the name search knows.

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
  enum class Kind { kFind, kList, kNames };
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
// With `collection` (the collection is on), each card says whether it is
// owned: a column of marks in the text, an "owned" field in JSON, and in the
// CSV an "owned" column, left off with --missing or --owned so that the
// list stays a checklist rookdb build reads. A collection file that cannot
// be used is said on `err`; the look-up goes on without it, except with
// --missing or --owned, which it cannot answer then.
int RunLookup(const Lookup& lookup, const std::filesystem::path& folder, std::ostream& out,
              std::ostream& err,
              const std::optional<std::filesystem::path>& collection = std::nullopt);

// The exit status of wrong arguments (--missing without a collection).
inline constexpr int kLookupWrongArguments = 2;
// The line after the one that says which argument is wrong.
inline constexpr std::string_view kTryHelpLine = "Try 'vantrel --help'.\n";

}  // namespace vantrel
