#pragma once
// A database filled to the program's capacities, for benchmarks and tests.

#include <filesystem>
#include <vector>

#include "checklist.h"

namespace vantrel::rookdb {

// 5,000 players, all in the name index, with two cards each: 10,000 year
// entries. The 200 players whose last names begin with "Cap" (the most one
// search may match) are also the 200 players of the 1988 Topps set.
std::vector<CardRow> CapacityRows();

// Builds CapacityRows into `dir`. Throws std::runtime_error on failure.
void WriteCapacityDatabase(const std::filesystem::path& dir);

}  // namespace vantrel::rookdb
