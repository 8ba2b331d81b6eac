#pragma once
// A spreadsheet of cards, as a collector keeps one and saves it as CSV:
// fields parted by commas, semicolons or tabs, a byte-order mark or none,
// quoted fields, and a header that names the columns in any order and
// letter case. Of the columns it needs the set (by name or code), the year
// and the card number, and may have the player's last and first name apart
// or in one column, and the copies; the others are passed over.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// One row of the sheet: the card it names, or why it cannot be read.
struct SheetRow {
  int line = 0;  // from 1
  std::optional<std::string> unreadable;
  int setNumber = 0;
  int year = 0;
  int cardNo = 0;
  int copies = 1;
  std::string lastName;   // the names as the sheet writes them (UTF-8),
  std::string firstName;  // trimmed; one column for the whole name goes
  std::string wholeName;  // into wholeName
};

// The sheet's rows, or why it cannot be read at all (no header that names
// the columns it needs).
struct Sheet {
  std::vector<SheetRow> rows;
  std::string fault;
  char delimiter = ',';
};
Sheet ParseSheet(std::string_view text);

}  // namespace vantrel
