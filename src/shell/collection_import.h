#pragma once
// `vantrel --import-collection FILE [--dry-run]`: a spreadsheet a collector
// keeps (sheet.h) merged into the collection, all or nothing, under the
// collection's lock. Every row is matched to one card of the database or
// said on stderr with its line and why; the copies of the rows that match
// are added to those the collection holds, and the others are not written.

#include <filesystem>
#include <optional>
#include <ostream>

#include "cardfile/database_journal.h"

namespace vantrel {

struct CollectionImport {
  std::filesystem::path file;
  bool dryRun = false;  // say what would be added, write nothing
};

// Imports into the collection file `collection` (none: the collection is
// off) of the database in `folder`: what was added (or would be) on `out`,
// each row that matched no card on `err`. 0 when every row matched, 1 when
// some did not or nothing could be written (the collection is then as it
// was), 2 without a collection or when the sheet is the collection itself.
// `wait` runs between two tries of a lock another program holds (by
// default, 10 seconds of them).
int RunImport(const CollectionImport& import, const std::filesystem::path& folder,
              std::ostream& out, std::ostream& err,
              const std::optional<std::filesystem::path>& collection, const LockWait& wait = {});

}  // namespace vantrel
