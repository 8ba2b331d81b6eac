#include "cards/name_search.h"
#include "cards/year_search.h"
#include "screen/boxes.h"
#include "shell/help_window.h"
#include "shell/pick_menu.h"
#include "shell/print_form.h"
#include "shell/program.h"

namespace vantrel {

MenuItemTable MakeMenuItems() {
  MenuItemTable items;
  items[1] = " 1. Search by Name     ";
  items[2] = " 2. Search by Year     ";
  items[3] = " 3. Help               ";
  items[4] = " 4. Print Registration ";
  items[5] = " 5. Exit Program       ";
  return items;
}

void Program::MainMenu() {
  Machine& m = machine;
  DrawBox(m, 7, 27, 15, 53, 5, 0, 7, "");
  DrawDivider(m, 9, 27, 9, 53, 1, 0, 7);
  PrintAt(m, 8, 36, 0, 7, "Main Menu");
  switch (PickMenu(m, 10, 29, 112, 7, 127, 15, MenuItems, 5)) {
    case 1:
      SearchByName(context);
      break;
    case 2:
      SearchByYear(context);
      break;
    case 3:
      HelpWindow(m, folder, HelpLines);
      break;
    case 4:
      PrintRegistrationForm(m, folder, HelpLines);
      break;
    case 5:
      ConfirmQuit();
      break;
    default:
      break;
  }
}

void Program::ConfirmQuit() {
  Machine& m = machine;
  ShadedBackground(m, 1, 25);
  DrawBox(m, 10, 24, 16, 56, 5, 0, 7, "");
  DrawDivider(m, 14, 24, 14, 56, 1, 0, 7);
  PrintAt(m, 11, 26, 0, 7, "Quit Program and Exit to DOS?");
  PrintAt(m, 12, 36, 0, 7, "Yes or No?");
  PrintAt(m, 15, 36, 0, 7, "<Y>   <N>");
  for (;;) {
    const Key key = m.platform.WaitKey();
    if (key.Extended()) continue;
    const char c = static_cast<char>(key.ch);
    if (c == 'n' || c == 'N') return;
    if (c == 'y' || c == 'Y') {
      QuitFlag = -1;
      return;
    }
  }
}

}  // namespace vantrel
