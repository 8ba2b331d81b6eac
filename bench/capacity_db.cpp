// Writes a card database filled to the tables' capacities (5,000 index
// entries, 10,000 year entries) into a folder, for the measurements of
// scripts/bench.sh that run the program itself.
//
//   capacity_db DIR

#include <cstdio>
#include <exception>
#include <filesystem>

#include "capacity.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: capacity_db DIR\n");
    return 2;
  }
  try {
    std::filesystem::create_directories(argv[1]);
    vantrel::rookdb::WriteCapacityDatabase(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "capacity_db: %s\n", e.what());
    return 1;
  }
  return 0;
}
