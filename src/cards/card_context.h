#pragma once
// What a search works with: the machine, the program's folder, the tables,
// the frame's texts and the data files it opens for its own run; and how a
// search shows a data file it cannot use.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "cards/card_tables.h"
#include "cards/database.h"
#include "screen/machine.h"
#include "widgets/frame.h"

namespace vantrel {

// Shown on the status rows while a search scans the tables.
inline constexpr std::string_view kSearchingNotice = "Searching Rookie Card Database";

struct CardContext {
  Machine& machine;
  std::filesystem::path folder;
  CardTables& tables;
  DataFiles& files;
  std::string_view headerTitle;  // the header bar's title
  // The data files as start-up opened them. Once set, opening files that are
  // not those (a database replaced while the program runs) is refused: the
  // tables loaded at start-up belong to them.
  std::optional<DatabaseStamp> atStart = std::nullopt;
};

// The file-error box for a data file that is missing or cannot be used, a
// key, and the end of the program.
[[noreturn]] void RefuseDataFile(Machine& m, const DataFileFault& fault);

// Opens the four data files, or refuses the first that cannot be opened, or
// the first that is not the one opened at start-up. The check follows the
// opening, so a replacement that lands in between is caught too.
void OpenDataFiles(CardContext& context);

// Reads record `playerRecNo` of ROOK.DAT into PlayerBuffer and returns it. A
// record that cannot be read (the file changed since start-up) refuses
// ROOK.DAT.
const PlayerRecord& ReadPlayer(CardContext& context, std::int16_t playerRecNo);

}  // namespace vantrel
