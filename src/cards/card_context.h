#pragma once
// What a search works with: the machine, the program's folder, the tables,
// the status texts and the data files it opens for its own run.

#include <filesystem>

#include "cards/card_tables.h"
#include "cards/database.h"
#include "screen/machine.h"
#include "widgets/frame.h"

namespace vantrel {

struct CardContext {
  Machine& machine;
  std::filesystem::path folder;
  CardTables& tables;
  const HelpLineTable& helpLines;
  DataFiles& files;
};

}  // namespace vantrel
