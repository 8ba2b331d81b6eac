#include "cards/card_context.h"

#include <string>
#include <vector>

#include "cardfile/data_files.h"

namespace vantrel {
namespace {

constexpr std::string_view kExitLine = "Press any key to Exit to DOS";

}  // namespace

void RefuseDataFile(Machine& m, const DataFileFault& fault) {
  if (fault.missing) {
    FileErrorBox(m, fault.fileName, kExitLine);
  } else {
    std::vector<std::string> lines{"This program cannot use the " + fault.fileName + " file."};
    lines.insert(lines.end(), fault.problem.begin(), fault.problem.end());
    FileErrorBox(m, lines, kExitLine);
  }
  ExitToDos(m);
}

void OpenDataFiles(CardContext& context) {
  if (auto fault = OpenDataFiles(context.folder, context.files))
    RefuseDataFile(context.machine, *fault);
  if (!context.atStart) return;
  const DatabaseStamp now = StampDatabase(context.folder);
  for (std::size_t i = 0; i < kDataFiles.size(); ++i) {
    if (now.files[i] == context.atStart->files[i]) continue;
    RefuseDataFile(context.machine,
                   DataFileFault{std::string(kDataFiles[i]),
                                 false,
                                 {"It was replaced while the program ran.",
                                  "Start the program again to use the new", "database."}});
  }
}

const PlayerRecord& ReadPlayer(CardContext& context, std::int16_t playerRecNo) {
  auto record = ReadPlayerRecord(context.files, playerRecNo);
  if (!record) RefuseDataFile(context.machine, UnreadablePlayer(playerRecNo));
  context.tables.playerBuffer = std::move(*record);
  return context.tables.playerBuffer;
}

}  // namespace vantrel
