/*
 * Builds the table of status texts, looked up by number, with the arrow characters worked into the
 * texts that mention them. An odd number and the even one after it belong together, as 1 and 2 do.
 */
#include "shell/help_lines.h"

namespace vantrel {

// Codes 0x18 and 0x19 are the up and down arrows of code page 437, so the string is three
// characters long.
std::string UpDownArrows() { return std::string{'\x18', ' ', '\x19'}; }

HelpLineTable MakeHelpLines() {
  const std::string arrows = UpDownArrows();
  // Numbers 0, 14, 16 and 20 are not assigned below and keep the table's initial value.
  HelpLineTable lines;
  lines[1] = "Use the " + arrows + " Cursor Keys and press ENTER or";
  lines[2] = "press a Highlighted Number to select a topic.";
  lines[3] = "Enter a year from 1981 to 1991 and press the ENTER key.";
  lines[4] = "Press ESC to return to the Main Menu.";
  lines[5] = "Press " + arrows + " PgUp PgDn & ENTER keys to select a Card Set.";
  lines[6] = "Press ESC to close Card Set Box.";
  lines[7] = "Press " + arrows + " PgUp PgDn HOME END keys to scroll list.";
  lines[8] = "Press ESC to close List Box.";
  lines[9] = "Enter Player's last name (3 digits min.) and press the ENTER key.";
  lines[10] = "Press ESC to return to the Main Menu.";
  lines[11] = "Press " + arrows + " PgUp PgDn & ENTER keys to select a Player.";
  lines[12] = "Press ESC to close Selection Box.";
  lines[13] = "Press any key to close Display Box.";
  lines[15] = "Press any key to close Display Box.";
  lines[17] = "Press " + arrows + " PgUp PgDn HOME END keys to scroll list.";
  lines[18] = "Press ESC to close List Box.";
  lines[19] = "Press any key to close List Box.";
  lines[21] = "This Option prints a one page Registration Form";
  lines[22] = "for Vantrel.";
  lines[23] = "Press " + arrows + " PgUp PgDn HOME END keys to scroll Text.";
  lines[24] = "Press ESC to close Window.";
  return lines;
}

}  // namespace vantrel
