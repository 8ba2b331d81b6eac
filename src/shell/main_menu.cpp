#include "cards/name_search.h"
#include "cards/year_search.h"
#include "screen/boxes.h"
#include "shell/database_faults.h"
#include "shell/help_window.h"
#include "shell/pick_menu.h"
#include "shell/print_form.h"
#include "shell/program.h"

namespace vantrel {
namespace {

constexpr Colours kBlackOnGrey{kBlack, kLightGrey};

}  // namespace

MenuItemTable MakeMenuItems() {
  MenuItemTable items;
  items[1] = " 1. Search by Name     ";
  items[2] = " 2. Search by Year     ";
  items[3] = " 3. Help               ";
  items[4] = " 4. Print Registration ";
  items[5] = " 5. Exit Program       ";
  return items;
}

bool Program::MainMenu() {
  Machine& m = machine_;
  DrawBox(m, Rect{7, 27, 15, 53}, {.shadow = true}, kBlackOnGrey);
  DrawDivider(m, {9, 27}, {9, 53}, Direction::kAcross, FrameLines::kDouble, kBlackOnGrey);
  PrintAt(m, 8, 36, kBlackOnGrey, "Main Menu");
  const MenuOptions menu{
      .origin = {10, 29},
      .normal = MakeAttribute(kBlack, kLightGrey),
      .bar = MakeAttribute(kLightGrey, kBlack),
      .hot = MakeAttribute(kWhite, kLightGrey),
      .barHot = MakeAttribute(kWhite, kBlack),
  };
  std::optional<DataFileFault> fault;
  switch (PickMenu(m, menu, menuItems_, 5)) {
    case 1:
      fault = SearchByName(context_);
      break;
    case 2:
      fault = SearchByYear(context_);
      break;
    case 3:
      HelpWindow(m, folder_);
      break;
    case 4:
      PrintRegistrationForm(m, folder_);
      break;
    case 5:
      quit_ = ConfirmQuit(m);
      break;
    default:
      break;
  }
  if (!fault) return true;
  RefuseDataFile(m, *fault);
  return false;
}

bool ConfirmQuit(Machine& m) {
  ShadedBackground(m, 1, 25);
  DrawBox(m, Rect{10, 24, 16, 56}, {.shadow = true}, kBlackOnGrey);
  DrawDivider(m, {14, 24}, {14, 56}, Direction::kAcross, FrameLines::kDouble, kBlackOnGrey);
  PrintAt(m, 11, 26, kBlackOnGrey, "Quit Program and Exit to DOS?");
  PrintAt(m, 12, 36, kBlackOnGrey, "Yes or No?");
  PrintAt(m, 15, 36, kBlackOnGrey, "<Y>   <N>");
  for (;;) {
    const Key key = m.platform.WaitKey();
    if (key.Extended()) continue;
    const char c = static_cast<char>(key.ch);
    if (c == 'n' || c == 'N') return false;
    if (c == 'y' || c == 'Y') return true;
  }
}

}  // namespace vantrel
