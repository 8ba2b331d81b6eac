#pragma once
// Start-up's look at the database folder before the data files are opened:
// a replacement that rookdb left unfinished is completed first, so the
// program never opens a mix of an old and a new database.

#include <array>
#include <cstdint>
#include <filesystem>

#include "cardfile/database_journal.h"
#include "screen/machine.h"

namespace vantrel {

// Completes the replacement recorded in `folder`'s journal, if any, and
// returns the folder's lock, which keeps writers out while the caller opens
// the data files. When the journal cannot be completed (a read-only folder,
// say), or another program keeps the folder locked, refuses the database
// with the file-error box, a key and the end of the program.
FolderLock SettleDatabase(Machine& m, const std::filesystem::path& folder);

// The data files of a folder as they are now: device, file number, length
// and modification time of each (all zero for one that is missing). A
// replacement gives every file a new number and time.
struct DatabaseStamp {
  std::array<std::array<std::int64_t, 5>, 4> Files{};  // in the order of kDataFiles
  friend bool operator==(const DatabaseStamp&, const DatabaseStamp&) = default;
};
DatabaseStamp StampDatabase(const std::filesystem::path& folder);

// The searches read ROOK.DAT and CARDMFG.DAT again with the tables loaded at
// start-up, so a database replaced since would give the wrong players:
// refuses it (the file-error box, a key, the end of the program) unless the
// data files are still those of `atStart`.
void RefuseReplacedDatabase(Machine& m, const std::filesystem::path& folder,
                            const DatabaseStamp& atStart);

}  // namespace vantrel
