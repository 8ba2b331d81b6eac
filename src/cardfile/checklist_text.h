#pragma once
// A checklist's text: the CSV that `rookdb build` reads, one rookie card a
// row, `last_name,first_name,set,year,card`, in UTF-8. rookdb dump writes it,
// and so do the program's look-ups, so a list can be built into a database
// again.

#include <string>
#include <string_view>

namespace vantrel {

inline constexpr std::string_view kChecklistHeader = "last_name,first_name,set,year,card";

// One CSV field, quoted when it has to be.
std::string CsvField(std::string_view text);

// One row with its line end: names in code page 437 (as the records hold
// them, converted to UTF-8 here), the set by its name, the number plain.
std::string ChecklistLine(std::string_view lastName, std::string_view firstName, int setNumber,
                          int year, int cardNo);

}  // namespace vantrel
