#pragma once
// Look-ups without the full screen: `vantrel --find TEXT` and `vantrel
// --list YEAR [SET]`, through the searches the screens use, printed as a
// table a person reads, as the checklist CSV that rookdb build reads, or as
// JSON.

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
  enum class Kind { kFind, kList };
  Kind kind = Kind::kFind;
  std::string text;                // --find: the beginning of a last name
  int year = 0;                    // --list
  std::optional<int> setNumber{};  // --list: one set, or every set of the year
  LookupFormat format = LookupFormat::kText;
};

// The exit statuses of a look-up.
inline constexpr int kLookupFound = 0;
inline constexpr int kLookupNothing = 1;  // nothing found, or the database refused

// Runs `lookup` on the database in `folder`: what it found on `out`, a
// database it cannot use or nothing found said on `err` in one line. The
// database is read under its folder's shared lock, which is let go before
// anything is written.
int RunLookup(const Lookup& lookup, const std::filesystem::path& folder, std::ostream& out,
              std::ostream& err);

}  // namespace vantrel
