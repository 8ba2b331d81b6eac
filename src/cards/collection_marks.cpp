#include "cards/collection_marks.h"

#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include "cards/card_context.h"
#include "screen/boxes.h"
#include "screen/effects.h"
#include "widgets/frame.h"
#include "widgets/key_table.h"

namespace vantrel {
namespace {

// A wait for another program's lock shorter than this passes unseen.
constexpr double kCollectionNoticeSeconds = 0.25;

// The collection's error box. Keys typed before it opened (while a change
// waited, say) are dropped: only a key pressed once it shows closes it.
void ShowCollectionBox(Machine& m, std::string_view first, std::string_view faultText,
                       std::string_view last) {
  while (m.platform.PollInput()) {
  }
  std::vector<std::string> lines{std::string(first)};
  for (std::string& line : WrapText(faultText, kErrorBoxLineWidth))
    lines.push_back(std::move(line));
  lines.emplace_back(last);
  const TextScreen under = m.screen;
  ErrorBox(m, "[ Collection ]", lines, kContinueLine);
  m.screen = under;
}

// A change that was not written: marking stays on, so it can be tried again.
void NotSavedBox(Machine& m, bool marking, std::string_view faultText) {
  ShowCollectionBox(m, marking ? "The card was not marked:" : "The card's mark was not taken off:",
                    faultText, "The collection file is as it was before.");
}

// The question's answers, named as it shows them.
enum class Answer { kYes, kNo };
constexpr Key kYesKeys[] = {Key::Char('y'), Key::Char('Y')};
constexpr Key kNoKeys[] = {Key::Char('n'), Key::Char('N'), Key::Char(kEscKey)};
constexpr KeyBinding<Answer> kAnswerKeys[] = {
    {kYesKeys, Answer::kYes, "<Y>"},
    {kNoKeys, Answer::kNo, "<N>"},
};
constexpr Colours kQuestionColours{kBlack, kLightGrey};
constexpr Rect kQuestionBox{10, 20, 15, 60};
constexpr Position kAnswersAt{14, 35};

std::string AnswerName(Answer answer) { return KeyName<Answer>(kAnswerKeys, answer); }

// The answer an input gives: a key, or a click on one of the answers.
std::optional<Answer> AnswerOf(const Input& input) {
  const std::string answers = AnswerName(Answer::kYes) + "   " + AnswerName(Answer::kNo);
  if (const MouseEvent* event = std::get_if<MouseEvent>(&input);
      event != nullptr && IsClick(*event, MouseButton::kLeft)) {
    for (const Answer answer : {Answer::kYes, Answer::kNo}) {
      const std::string name = AnswerName(answer);
      const int first = kAnswersAt.column + static_cast<int>(answers.find(name));
      if (event->row == kAnswersAt.row && event->column >= first &&
          event->column < first + static_cast<int>(name.size())) {
        return answer;
      }
    }
  }
  const std::optional<Key> key = KeyOf(input);
  return key ? ActionOf<Answer>(kAnswerKeys, *key) : std::nullopt;
}

// The file's path on one status row: its end, where it is longer.
std::string StatusPath(std::string path) {
  constexpr std::size_t kWidth = 76;
  for (char& c : path)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
  if (path.size() > kWidth) path = "..." + path.substr(path.size() - (kWidth - 3));
  return path;
}

}  // namespace

char CopiesMark(int copies) {
  if (copies <= 0) return ' ';
  if (copies == 1) return kOwnedMark;
  if (copies <= 9) return static_cast<char>('0' + copies);
  return '+';
}

void CollectionMarks::Use(Collection& collection, const CardTables& tables, PlayerReader readPlayer,
                          ListPrinter printList, std::string shownPath) {
  // The rows are counted at the first Refresh, once the search has the data
  // files open.
  owned_.emplace(collection, tables, std::move(readPlayer));
  printList_ = std::move(printList);
  shownPath_ = shownPath.empty() ? collection.Path().string() : std::move(shownPath);
}

bool CollectionMarks::Step(const CardKey& card, CopiesStep step) {
  if (!On()) return false;
  const int seen = Copies(card);
  switch (step) {
    case CopiesStep::kToggle:
      if (seen == 0)
        return Write(
            card, [](int now) { return std::max(now, 1); }, true);
      if (seen > 1 && !ConfirmRemoveCopies(m_, seen)) return false;
      return Write(
          card, [](int) { return 0; }, false);
    case CopiesStep::kAdd:
      if (seen < kMostCopies)
        return Write(
            card, [](int now) { return now + 1; }, true);
      break;
    case CopiesStep::kRemove:
      if (seen > 0)
        return Write(
            card, [](int now) { return now - 1; }, false);
      break;
  }
  Beep(m_);
  return false;
}

bool CollectionMarks::Write(const CardKey& card, const std::function<int(int)>& count,
                            bool adding) {
  const int before = Copies(card);
  std::error_code ec;
  const bool existed = std::filesystem::exists(Path(), ec);
  // Another program's change takes a moment; the screen waits on its clock,
  // and says why once the wait is long enough to be seen.
  const TextScreen screen = m_.screen;
  bool noticed = false;
  const auto fault =
      owned_->Change({{card, count}}, IdleWait(
                                          m_, kLockWaitSeconds,
                                          [this, &noticed] {
                                            ShowSearching(m_, kWaitingForCollectionNotice);
                                            noticed = true;
                                          },
                                          kCollectionNoticeSeconds));
  if (noticed) m_.screen = screen;
  if (fault) {
    const std::string text = CollectionFaultText(Path(), *fault);
    if (fault->kind == CollectionFault::Kind::kNotSaved) {
      NotSavedBox(m_, adding, text);
      return false;
    }
    on_ = false;
    CollectionFaultBox(m_, text);
    return false;
  }
  if (!existed && std::filesystem::exists(Path(), ec)) {
    StatusLine(m_, {kCollectionMadeNotice, StatusPath(shownPath_)});
    notice_ = true;
  }
  return Copies(card) != before;
}

void CollectionMarks::Refresh() {
  if (!On()) return;
  if (const auto fault = owned_->Reload()) {
    on_ = false;
    CollectionFaultBox(m_, CollectionFaultText(Path(), *fault));
  }
}

void CollectionFaultBox(Machine& m, std::string_view faultText) {
  ShowCollectionBox(m, "The collection file cannot be used:", faultText,
                    "It is left as it is; marking cards is off.");
}

bool ConfirmRemoveCopies(Machine& m, int copies) {
  const TextScreen under = m.screen;
  DrawBox(m, kQuestionBox, {.shadow = true}, kQuestionColours, "[ Collection ]");
  const std::string count = std::to_string(copies);
  PrintAt(m, 11, 0, kQuestionColours, "You have " + count + " copies of this card.");
  PrintAt(m, 12, 0, kQuestionColours, "Take all " + count + " off the collection?");
  PrintAt(m, kAnswersAt.row, kAnswersAt.column, kQuestionColours,
          AnswerName(Answer::kYes) + "   " + AnswerName(Answer::kNo));
  std::optional<Answer> answer;
  while (!answer) answer = AnswerOf(m.platform.WaitInput());
  m.screen = under;
  return *answer == Answer::kYes;
}

}  // namespace vantrel
