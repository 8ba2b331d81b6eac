#pragma once
// Start-up's look at the database folder before the data files are opened:
// a replacement that rookdb left unfinished is completed first, so the
// program never opens a mix of an old and a new database.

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

}  // namespace vantrel
