#include "shell/help_window.h"

#include <cstdint>

#include "shell/program.h"
#include "widgets/text_file_viewer.h"

namespace vantrel {

// Shows HELP.TXT from the program's folder until Esc. A missing or empty file
// is reported over the header bar screen; the main loop redraws after either.
void HelpWindow(Machine& m, const std::filesystem::path& dir, const HelpLineTable& helpLines) {
  HeaderBar(m, kHeaderTitle);
  StatusLine(m, helpLines, 23);
  std::int16_t visibleRows = 12;
  const ScrollTextOptions window{
      .origin = {5, 6},
      .colours = {.text = kBlack, .frame = kRed, .background = kLightGrey},
      .box = {.shadow = true},
      .lineWidth = 67,
      .title = "[ Help and Information ]",
  };
  const std::int16_t lineCount = ViewTextFile(m, dir, "HELP.TXT", 65, window, visibleRows);
  if (lineCount == 0) FileErrorBox(m, "HELP.TXT", "Press any key to Continue.");
}

}  // namespace vantrel
