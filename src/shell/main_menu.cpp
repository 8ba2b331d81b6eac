#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "cards/name_search.h"
#include "cards/summary_screen.h"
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

constexpr int kQuitItem = static_cast<int>(MenuItem::kExitProgram);
constexpr int kSummaryItem = static_cast<int>(MenuItem::kCollectionSummary);
// The keys today's full-screen programs leave with (F1, help, is every
// screen's), and with the collection on, the key of its summary.
constexpr MenuShortcut kMenuShortcuts[] = {
    {Key::Char(kEscKey), kQuitItem}, {Key::Char('q'), kQuitItem},
    {Key::Char('Q'), kQuitItem},     {Key::Ext(scan::kF10), kQuitItem},
    {Key::Char('c'), kSummaryItem},  {Key::Char('C'), kSummaryItem},
};
constexpr std::size_t kLeavingShortcuts = 4;
// The box under the menu that names the summary's key, the key in the
// colours of the items' digits.
constexpr Rect kSummaryKeyBox{17, 27, 19, 53};
constexpr std::string_view kSummaryKeyText = " C. Collection Summary";

// The quit question's keys, named as its answers show them.
enum class QuitAnswer { kYes, kNo };
constexpr Key kYesKeys[] = {Key::Char('y'), Key::Char('Y')};
constexpr Key kNoKeys[] = {Key::Char('n'), Key::Char('N'), Key::Char(kEscKey)};
constexpr KeyBinding<QuitAnswer> kQuitKeys[] = {
    {kYesKeys, QuitAnswer::kYes, "<Y>"},
    {kNoKeys, QuitAnswer::kNo, "<N>"},
};

// The quit question's state: its answers, as the user sees and clicks them.
// What it does with an input: Y says yes; N or Esc (or a right click) no; a
// click on an answer gives it.
class QuitQuestion {
 public:
  enum class Outcome { kNone, kYes, kNo };

  explicit QuitQuestion(Machine& m) : m_(m) {}

  void Show() const {
    ShadedBackground(m_, 1, 25);
    DrawBox(m_, Rect{10, 24, 16, 56}, {.shadow = true}, kBlackOnGrey);
    DrawDivider(m_, {14, 24}, {14, 56}, Direction::kAcross, FrameLines::kDouble, kBlackOnGrey);
    PrintAt(m_, 11, 26, kBlackOnGrey, "Quit Program and Exit to DOS?");
    PrintAt(m_, 12, 36, kBlackOnGrey, "Yes or No?");
    PrintAt(m_, kAnswersAt.row, kAnswersAt.column, kBlackOnGrey, answers_);
  }

  Outcome HandleInput(const Input& input) const {
    if (const MouseEvent* event = std::get_if<MouseEvent>(&input)) {
      if (Clicked(*event, QuitAnswer::kYes)) return Outcome::kYes;
      if (Clicked(*event, QuitAnswer::kNo)) return Outcome::kNo;
    }
    const std::optional<Key> key = KeyOf(input);
    const std::optional<QuitAnswer> answer =
        key ? ActionOf<QuitAnswer>(kQuitKeys, *key) : std::nullopt;
    if (!answer) return Outcome::kNone;
    return *answer == QuitAnswer::kYes ? Outcome::kYes : Outcome::kNo;
  }

 private:
  static constexpr Position kAnswersAt{15, 36};

  static std::string Name(QuitAnswer answer) { return KeyName<QuitAnswer>(kQuitKeys, answer); }

  // Whether the event is a click on `answer`'s part of the answers.
  bool Clicked(const MouseEvent& event, QuitAnswer answer) const {
    const std::string name = Name(answer);
    const int first = kAnswersAt.column + static_cast<int>(answers_.find(name));
    return IsClick(event, MouseButton::kLeft) && event.row == kAnswersAt.row &&
           event.column >= first && event.column < first + static_cast<int>(name.size());
  }

  Machine& m_;
  const std::string answers_ = Name(QuitAnswer::kYes) + "   " + Name(QuitAnswer::kNo);
};

}  // namespace

KeyHints MainMenuHints() {
  const auto name = [](MenuAction action) { return KeyName<MenuAction>(kMenuKeys, action); };
  return {"Use the " + name(MenuAction::kMove) + " Cursor Keys and press " +
              name(MenuAction::kChoose) + " or",
          "press a " + name(MenuAction::kNumber) + " to select a topic."};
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
      .shortcuts = std::span(kMenuShortcuts)
                       .first(marks_.On() ? std::size(kMenuShortcuts) : kLeavingShortcuts),
  };
  if (marks_.On()) DrawSummaryKey();
  std::optional<DataFileFault> fault;
  switch (static_cast<MenuItem>(PickMenu(m, menu, kMenuItems))) {
    case MenuItem::kSearchByName:
      fault = SearchByName(context_);
      break;
    case MenuItem::kSearchByYear:
      fault = SearchByYear(context_);
      break;
    case MenuItem::kHelp:
      HelpWindow(m, TextFolder(kHelpFile));
      break;
    case MenuItem::kPrintRegistration:
      PrintRegistrationForm(m, TextFolder(kFormFile));
      break;
    case MenuItem::kExitProgram:
      quit_ = AskToQuit();
      break;
    case MenuItem::kCollectionSummary:
      fault = ShowCollectionSummary(context_);
      break;
  }
  if (!fault) return true;
  Refuse(*fault);
  return false;
}

void Program::DrawSummaryKey() {
  DrawBox(machine_, kSummaryKeyBox, {.shadow = true}, kBlackOnGrey);
  PrintAt(machine_, 18, 29, kBlackOnGrey, kSummaryKeyText);
  PrintAt(machine_, 18, 29, {kWhite, kLightGrey}, kSummaryKeyText.substr(0, 3));
}

bool ConfirmQuit(Machine& m) {
  const QuitQuestion question(m);
  question.Show();
  for (;;) {
    switch (question.HandleInput(m.platform.WaitInput())) {
      case QuitQuestion::Outcome::kYes:
        return true;
      case QuitQuestion::Outcome::kNo:
        return false;
      case QuitQuestion::Outcome::kNone:
        break;
    }
  }
}

}  // namespace vantrel
