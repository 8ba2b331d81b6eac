#include "shell/program.h"

#include <utility>

#include "base/ascii.h"
#include "screen/boxes.h"
#include "screen/effects.h"
#include "shell/database_settle.h"

namespace vantrel {
namespace {

constexpr char kLightShade = '\xB0';

}  // namespace

std::string SpacedCapitals(std::string_view name) {
  std::string out;
  bool wordGap = false;
  for (char c : name) {
    if (c == ' ') {
      wordGap = !out.empty();
      continue;
    }
    if (!out.empty()) out += wordGap ? "   " : " ";
    wordGap = false;
    out += AsciiUpper(c);
  }
  return out;
}

Program::Program(Machine& m, std::filesystem::path folderPath)
    : machine(m), folder(std::move(folderPath)) {}

int Program::Run() {
  try {
    {
      const FolderLock settled = SettleDatabase(machine, folder);
      OpenDataFiles(context);
      context.atStart = StampDatabase(folder);
    }
    TitleScreen();
    quitFlag = 0;
    while (quitFlag != -1) {
      InformationScreen();
      MainMenu();
    }
    ExitToDos(machine);
  } catch (const ProgramExit& exit) {
    files.CloseAll();
    return exit.status;
  }
}

void Program::InformationScreen() {
  ShadedBackground(machine, 1, 21);
  DrawBox(machine, Rect{2, 8, 4, 72}, {.shadow = true}, {kBlack, kLightGrey});
  PrintAt(machine, 3, 0, {kBlack, kLightGrey}, SpacedCapitals(kProductName));
  DrawBox(machine, Rect{22, 1, 25, 80}, {.frame = FrameLines::kDoubleDown}, {kRed, kCyan});
  PrintAt(machine, 22, 34, {kRed, kCyan}, "[Information]");
  StatusLine(machine, StatusHelp::kMainMenu);
}

void OutOfMemoryBox(Machine& m) {
  m.console.SetColours(kBlack, kLightGrey);
  const std::string shade(kColumns, kLightShade);
  for (int row = 1; row <= kRows; ++row) {
    m.console.Locate(row, 1);
    m.console.Print(shade);
  }
  Beep(m);
  constexpr Colours kText{kYellow, kRed};
  DrawBox(m, Rect{10, 25, 17, 56}, {.shadow = true}, {kWhite, kRed});
  PrintAt(m, 11, 34, kText, "Out of Memory!");
  PrintAt(m, 14, 27, kText, "400k of free memory required");
  PrintAt(m, 15, 27, kText, "to run this program.  Press");
  PrintAt(m, 16, 27, kText, "any Key to return to DOS.");
  m.platform.WaitKey();
  ExitToDos(m);
}

int RunProgram(Platform& platform, const std::filesystem::path& folder) {
  Machine machine(platform);
  Program program(machine, folder);
  return program.Run();
}

}  // namespace vantrel
