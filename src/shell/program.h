#pragma once
// The program: start-up, the title screen while the database loads, the main
// loop of information screen and main menu, and the way out.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "cards/card_context.h"
#include "cards/card_tables.h"
#include "cards/database.h"
#include "platform/platform.h"
#include "screen/machine.h"
#include "widgets/frame.h"

namespace vantrel {

inline constexpr std::string_view kProductName = "Vantrel";
// The header bar's title on every screen after the title screen.
inline constexpr std::string_view kHeaderTitle = "VANTREL";

// Slots 0-10; 1-5 hold the main menu's items.
using MenuItemTable = std::array<std::string, 11>;
MenuItemTable MakeMenuItems();

// The product name in spaced capitals: letters one blank apart, words three.
std::string SpacedCapitals(std::string_view name);

// The percentage under the loading bar, rounded half away from zero, right-
// aligned in two places; from 100 on it reads "100", one place wider.
std::string ProgressPercentText(float percent);

class Program {
 public:
  Program(Machine& m, std::filesystem::path folder);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Runs the program to its end and returns its exit status.
  int Run();

  void TitleScreen();
  void LoadProgress(ProgressState& progress);
  void InformationScreen();
  void MainMenu();
  void ConfirmQuit();

  Machine& machine;
  const std::filesystem::path folder;
  CardTables tables;
  MenuItemTable menuItems{};
  std::int16_t quitFlag = 0;
  ProgressState progress;
  DataFiles files;
  CardContext context{machine, folder, tables, files, kHeaderTitle};
};

// The box for too little memory. Nothing tests the free memory, so nothing
// shows it; it waits for a key and ends the program.
[[noreturn]] void OutOfMemoryBox(Machine& m);

// The program's entry on a host: files are looked up in `folder`.
int RunProgram(Platform& platform, const std::filesystem::path& folder);

}  // namespace vantrel
