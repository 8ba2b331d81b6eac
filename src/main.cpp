// Vantrel on the terminal: the program runs on the ncursesw host and looks up
// its files in the current folder.

#include "shell/program.h"
#include "terminal/terminal_host.h"

int main() {
  return vantrel::RunInTerminal(
      [](vantrel::Platform& platform) { return vantrel::RunProgram(platform, "."); });
}
