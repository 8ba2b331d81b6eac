#include "shell/program.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <utility>

#include "base/ascii.h"
#include "base/terminal_text.h"
#include "cardfile/data_files.h"
#include "screen/boxes.h"
#include "shell/database_faults.h"
#include "shell/help_window.h"
#include "shell/print_form.h"
#include "widgets/frame.h"

namespace vantrel {
namespace {

// While start-up waits for another program's lock.
void ShowWaitingForWriter(Machine& m) {
  constexpr Colours kText{kBlack, kLightGrey};
  DrawBox(m, Rect{10, 15, 14, 66}, {.shadow = true}, kText);
  PrintAt(m, 11, 18, kText, "Another program is writing the card database.");
  PrintAt(m, 13, 18, kText, "Waiting for it to finish ...");
}

// The collection's path as the status rows show it: the home folder as "~".
std::string ShownCollectionPath(const std::filesystem::path& path, const char* home) {
  std::string text = path.string();
  if (home == nullptr || *home == '\0') return text;
  std::string folder(home);
  if (!folder.ends_with('/')) folder += '/';
  return text.starts_with(folder) ? "~/" + text.substr(folder.size()) : text;
}

}  // namespace

// Leading and trailing blanks vanish and a run of blanks counts as one gap: "ab  c" gives "A B
// C". The title screen looks for the three blanks to split the name.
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

Program::Program(Machine& m, std::filesystem::path folder,
                 std::optional<std::filesystem::path> textFallback)
    : machine_(m), folder_(std::move(folder)), textFallback_(std::move(textFallback)) {}

std::filesystem::path Program::TextFolder(std::string_view name) const {
  if (FindDataFile(folder_, name) || !textFallback_ || !FindDataFile(*textFallback_, name))
    return folder_;
  return *textFallback_;
}

namespace {

// The run ends from wherever the user is: at the quit question that Ctrl-C
// asked over a screen.
struct LeaveRun {
  int status;
};

// What a window over any screen leaves as it was: the screen and the
// console's colours. Left by an exception, which ends the run, the screen
// shows where it was.
class ScreenKept {
 public:
  explicit ScreenKept(Machine& m)
      : m_(m),
        screen_(m.screen),
        foreground_(m.console.Foreground()),
        background_(m.console.Background()),
        exceptions_(std::uncaught_exceptions()) {}
  ~ScreenKept() {
    if (std::uncaught_exceptions() > exceptions_) return;
    m_.screen = screen_;
    m_.console.SetColours(foreground_, background_);
  }
  ScreenKept(const ScreenKept&) = delete;
  ScreenKept& operator=(const ScreenKept&) = delete;

 private:
  Machine& m_;
  TextScreen screen_;
  int foreground_;
  int background_;
  int exceptions_;
};

}  // namespace

int Program::Run() {
  machine_.SetGlobalKeys([this](Key key) { return GlobalKey(key); });
  int status = 0;
  try {
    bool goOn = OpenDatabase() && TitleScreen();
    if (goOn) OpenCollection();
    while (goOn && !quit_) {
      InformationScreen();
      goOn = MainMenu();
    }
  } catch (const LeaveRun& leave) {
    status = leave.status;
  }
  machine_.SetGlobalKeys(nullptr);
  files_.CloseAll();
  ExitToDos(machine_);
  return refused_ ? kRefusedStatus : status;
}

bool Program::GlobalKey(Key key) {
  if (key == Key::Char(kCtrlCKey)) {
    if (asking_) throw LeaveRun{kInterruptedStatus};
    const ScreenKept kept(machine_);
    if (AskToQuit()) throw LeaveRun{0};
    return true;
  }
  // In the help window F1 is a key like any other.
  if (key == Key::Ext(scan::kF1) && !inHelp_) {
    const ScreenKept kept(machine_);
    inHelp_ = true;
    HelpWindow(machine_, TextFolder(kHelpFile));
    inHelp_ = false;
    return true;
  }
  return false;
}

bool Program::AskToQuit() {
  asking_ = true;
  const bool yes = ConfirmQuit(machine_);
  asking_ = false;
  return yes;
}

bool Program::OpenDatabase() {
  Machine& m = machine_;
  bool waiting = false;
  const OpenedFiles opened = OpenForSearch(folder_, files_, IdleWait(m, kLockWaitSeconds, [&] {
                                             ShowWaitingForWriter(m);
                                             waiting = true;
                                           }));
  if (waiting) m.console.Clear();
  SayJournalSetAside(opened.setAside);
  if (opened.fault) {
    Refuse(*opened.fault);
    return false;
  }
  database_.ExpectFiles(opened.stamp);
  return true;
}

void Program::SayJournalSetAside(const std::vector<std::string>& setAside) const {
  if (!setAside.empty()) std::fputs(SetAsideLine(folder_, setAside).c_str(), stderr);
}

void Program::OpenCollection() {
  if (!collection_) return;
  if (const auto fault = collection_->Load()) {
    CollectionFaultBox(machine_, CollectionFaultText(collection_->Path(), *fault));
    return;
  }
  marks_.Use(
      *collection_, tables_, database_.Reader(),
      [this](const ListPrint& list) {
        return PrintTextJob(machine_, {list.what, list.part, list.help, list.title}, list.text);
      },
      ShownCollectionPath(collection_->Path(), std::getenv("HOME")));
  // The rows that name no card of this database are counted once; a
  // database that cannot be opened now is refused by the next search.
  if (!database_.Open(machine_)) marks_.Refresh();
  files_.CloseAll();
  if (const int unmatched = marks_.Owned().Unmatched(); unmatched > 0) {
    // The terminal host holds stderr while the screen is up.
    const std::string line = TerminalSafe(UnmatchedRowsText(collection_->Path(), unmatched));
    std::fputs(("vantrel: " + line + "\n").c_str(), stderr);
  }
}

void Program::Refuse(const DataFileFault& fault) {
  RefuseDataFile(machine_, fault);
  // The screen is gone by the time stderr is read.
  std::fputs((FaultLine(folder_, fault) + "\n").c_str(), stderr);
  refused_ = true;
}

int ExitToDos(Machine& m) {
  m.console.SetColours(kLightGrey, kBlack);
  m.console.Clear();
  return 0;
}

void Program::InformationScreen() {
  ShadedBackground(machine_, 1, 21);
  DrawBox(machine_, Rect{2, 8, 4, 72}, {.shadow = true}, {kBlack, kLightGrey});
  PrintAt(machine_, 3, 0, {kBlack, kLightGrey}, SpacedCapitals(kProductName));
  DrawBox(machine_, Rect{22, 1, 25, 80}, {.frame = FrameLines::kDoubleDown}, {kRed, kCyan});
  PrintAt(machine_, 22, 34, {kRed, kCyan}, "[Information]");
  StatusLine(machine_, MainMenuHints().Texts());
}

int RunProgram(Platform& platform, const std::filesystem::path& folder,
               const std::optional<std::filesystem::path>& textFallback,
               const std::optional<std::filesystem::path>& collection) {
  Machine machine(platform);
  Program program(machine, folder, textFallback);
  // Must come before Run, which looks at collection_ just once, after the title screen.
  if (collection) program.UseCollection(*collection);
  return program.Run();
}

}  // namespace vantrel
