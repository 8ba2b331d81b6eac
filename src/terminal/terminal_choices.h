#pragma once
// What the user chose about the terminal: the command line and the settings
// file decide it, the program's start-up hands it to the host.

namespace vantrel {

struct TerminalChoices {
  bool monochrome = false;  // no colour, whatever the terminal can show
  bool quiet = false;       // no tones at all
  bool mouse = false;       // mouse reporting, where the terminal declares a mouse
};

}  // namespace vantrel
