#pragma once
// How the program meets a database it cannot use: start-up's look at the
// folder before the data files are opened, and the box that refuses a data
// file. Only the shell shows a fault; the run then ends.

#include <filesystem>

#include "cardfile/database_journal.h"
#include "cards/data_fault.h"
#include "screen/machine.h"

namespace vantrel {

// Completes the replacement recorded in `folder`'s journal, if any, so the
// program never opens a mix of an old and a new database, and returns the
// folder's lock, which keeps writers out while the caller opens the data
// files. A journal that cannot be completed (a read-only folder, say), or
// another program that keeps the folder locked, is a fault of the database.
OrFault<FolderLock> SettleDatabase(const std::filesystem::path& folder);

// The file-error box for a data file that is missing or cannot be used, and
// a key. The caller then ends the run.
void RefuseDataFile(Machine& m, const DataFileFault& fault);

}  // namespace vantrel
