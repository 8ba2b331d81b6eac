#pragma once
// The look-ups of the collection as a whole: `vantrel --summary`, the cards
// owned of each set of each year, and `vantrel --duplicates`, the cards
// owned more than once with their spare copies (the trade list).

#include <filesystem>
#include <ostream>

#include "shell/lookup_database.h"
#include "shell/lookups.h"

namespace vantrel {

// The summary on `out` as a table with a total per year and an overall
// total, or (CSV, JSON) as its rows alone: year, set, owned, total.
// A CARDMFG.DAT that cannot be read is said on `err` with the database's
// `folder`.
int PrintSummary(const Lookup& lookup, const std::filesystem::path& folder, LookupDatabase& db,
                 const LookupCollection& collection, std::ostream& out, std::ostream& err);

// The cards owned more than once, by year, set and number, with their
// copies and spares; none is said on `err`.
int PrintDuplicates(const Lookup& lookup, const LookupCollection& collection, std::ostream& out,
                    std::ostream& err);

}  // namespace vantrel
