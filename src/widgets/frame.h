#pragma once
// The frame shared by every screen of the program: the header bar, the two
// status rows with their help texts, the blinking search notice, the message
// box, the file-error box, and the way out.

#include <array>
#include <string>
#include <string_view>

#include "screen/machine.h"

namespace vantrel {

// Slots 0-30; 1-24 hold the status texts, used in pairs (k on row 23, k + 1 on
// row 24).
using HelpLineTable = std::array<std::string, 31>;

// Up arrow, blank, down arrow.
std::string UpDownArrows();
// The 24 status texts, built once at start-up.
HelpLineTable MakeHelpLines();

// Row 1 title bar, rows 2-21 shaded background.
void HeaderBar(Machine& m);
// Rows 23 and 24 get HelpLines(k) and HelpLines(k + 1), centred.
void StatusLine(Machine& m, const HelpLineTable& helpLines, int k);
void ShowSearching(Machine& m);
// A one-line notice centred on the screen that waits for a key.
void MessageBox(Machine& m, int row, std::string_view text);
// Names a file that cannot be found; waits for a key; the box stays.
void FileErrorBox(Machine& m, std::string_view fileName, std::string_view lastLine);
// Light grey on black, screen cleared, end of the program with status 0.
[[noreturn]] void ExitToDos(Machine& m);

// The light-shade background row, light grey on blue.
void ShadedBackground(Machine& m, int firstRow, int lastRow);

}  // namespace vantrel
