#pragma once
// The program: start-up, the title screen while the database loads, the main
// loop of information screen and main menu, and the way out.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cards/card_context.h"
#include "cards/card_tables.h"
#include "cards/collection_marks.h"
#include "cards/database.h"
#include "platform/platform.h"
#include "screen/machine.h"
#include "widgets/frame.h"
#include "widgets/key_table.h"

namespace vantrel {

inline constexpr std::string_view kProductName = "Vantrel";

// The status rows under the main menu, made from the menu's keys.
KeyHints MainMenuHints();

// The main menu's items, in their order on the screen; then the collection's
// summary, which one key opens from the menu's screen.
enum class MenuItem {
  kSearchByName,
  kSearchByYear,
  kHelp,
  kPrintRegistration,
  kExitProgram,
  kCollectionSummary,
};
inline constexpr std::array<std::string_view, 5> kMenuItems = {
    " 1. Search by Name     ", " 2. Search by Year     ", " 3. Help               ",
    " 4. Print Registration ", " 5. Exit Program       ",
};

// The product name in spaced capitals: letters one blank apart, words three.
std::string SpacedCapitals(std::string_view name);

// The percentage under the loading bar, rounded half away from zero, right-
// aligned in two places; from 100 on it reads "100", one place wider.
std::string ProgressPercentText(float percent);

// The exit status of a run that refused its database.
inline constexpr int kRefusedStatus = 1;
// The exit status of a run left by Ctrl-C at the quit question, as a shell
// gives a program that Ctrl-C stopped.
inline constexpr int kInterruptedStatus = 130;

// The quit question over a shaded screen: whether the user answered Yes.
bool ConfirmQuit(Machine& m);

// The way out: light grey on black, the screen cleared. Returns the exit
// status, 0. The windows still open give nothing back over the cleared
// screen.
int ExitToDos(Machine& m);

class Program {
 public:
  // The card database is read from `folder`; HELP.TXT and INVOICE.TXT too,
  // or from `textFallback` (the installed data) where `folder` lacks them.
  Program(Machine& m, std::filesystem::path folder,
          std::optional<std::filesystem::path> textFallback = std::nullopt);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Runs the program to its end and returns its exit status: 0 after Exit
  // Program (or Yes at the quit question that Ctrl-C asks on any screen),
  // kInterruptedStatus after Ctrl-C at the quit question, kRefusedStatus once
  // a data file or folder the program cannot use has been refused (and said
  // so in one line on stderr). Only here does the run end. F1 opens the help
  // window over any screen.
  int Run();

  // Marks owned cards in the collection file at `path` (read once the
  // database is loaded). One that cannot be read or parsed is said in a box
  // and the program runs on without marking.
  void UseCollection(std::filesystem::path path) { collection_.emplace(std::move(path)); }

  // The tables loaded at start-up, and whether a data file is open.
  const CardTables& Tables() const { return tables_; }
  bool FilesOpen() const { return files_.AnyOpen(); }

 private:
  // Each step returns whether the run goes on; one that meets a data file it
  // cannot use refuses it first.
  bool OpenDatabase();
  // The line on stderr for a journal set aside on opening the database.
  void SayJournalSetAside(const std::vector<std::string>& setAside) const;
  bool TitleScreen();
  bool MainMenu();
  // Under the menu while the collection is on: the key of its summary.
  void DrawSummaryKey();
  // One step of the reading; DrawProgressStep one cell more of the bar.
  void LoadProgress(ProgressState& progress);
  void DrawProgressStep(ProgressState& progress);
  // The file-error box for `fault` and its line on stderr; the run then ends.
  void Refuse(const DataFileFault& fault);
  void InformationScreen();
  // Reads the collection, or says why not and leaves marking off.
  void OpenCollection();
  // The keys every screen takes: F1 and Ctrl-C.
  bool GlobalKey(Key key);
  // The quit question, whoever asks it: whether the user answered Yes. A
  // Ctrl-C while it is asked ends the run with kInterruptedStatus.
  bool AskToQuit();

  Machine& machine_;
  // The folder that holds the text file `name`: the database's, else the
  // fallback when it has the file.
  std::filesystem::path TextFolder(std::string_view name) const;

  const std::filesystem::path folder_;
  const std::optional<std::filesystem::path> textFallback_;
  CardTables tables_;
  bool quit_ = false;
  bool refused_ = false;
  bool asking_ = false;  // the quit question is shown
  bool inHelp_ = false;  // the help window that F1 opened is shown
  ProgressState progress_;
  int progressSteps_ = 0;  // the steps the reading takes
  int stepsRead_ = 0;
  DataFiles files_;
  SearchDatabase database_{folder_, tables_, files_};
  std::optional<Collection> collection_;
  CollectionMarks marks_{machine_};
  CardContext context_{machine_, database_, marks_};
};

// The program's entry on a host: files are looked up in `folder`.
// `collection`: the collection file, where the collection is on.
int RunProgram(Platform& platform, const std::filesystem::path& folder,
               const std::optional<std::filesystem::path>& textFallback = std::nullopt,
               const std::optional<std::filesystem::path>& collection = std::nullopt);

}  // namespace vantrel
