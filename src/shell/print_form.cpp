#include "shell/print_form.h"

#include <fstream>
#include <optional>
#include <system_error>
#include <variant>

#include "base/ascii.h"
#include "base/file_io.h"
#include "base/file_lookup.h"
#include "screen/boxes.h"
#include "screen/direct_video.h"
#include "screen/effects.h"
#include "shell/file_errors.h"
#include "shell/program.h"
#include "widgets/key_table.h"

namespace vantrel {
namespace {

constexpr std::string_view kEnterSymbol = "\x11\xC4\xD9";
constexpr Attribute kBoxText = MakeAttribute(kBlack, kLightGrey);
constexpr Colours kNotice{kRed, kLightGrey};
// Rows 10 to 12 of the error box carry the reason.
constexpr std::size_t kReasonLines = 3;
// A printer check that takes longer than this says so in the box; while it
// runs, the program looks at it at least this often.
constexpr double kCheckNoticeSeconds = 0.25;
constexpr double kCheckLookSeconds = 0.25;

// The form's text; nothing when there is no such file in `dir` (the box is
// shown then). A file that cannot be read, or is larger than any form, is
// reported too.
std::optional<std::string> ReadForm(Machine& m, const std::filesystem::path& dir) {
  // The existence test, keeping the name that matched.
  std::error_code listError;
  const std::optional<std::string> match = FindEntry(dir, kFormFile, &listError);
  if (!match) {
    if (listError) {
      UnreadableFileBox(m, kFormFile, UnlistableFolder(listError), kContinueLine);
    } else {
      FileErrorBox(m, kFormFile, kContinueLine);
    }
    return std::nullopt;
  }
  // A folder, device or pipe of that name, or a file the program may not read.
  std::ifstream in;
  if (const auto problem = OpenForReading(dir / *match, in); !problem.empty()) {
    UnreadableFileBox(m, kFormFile, problem, kContinueLine);
    return std::nullopt;
  }
  // At most one byte past the limit is read, even of a file that grows.
  std::optional<std::string> text = ReadAtMost(in, kMaxFormBytes);
  if (!text) {
    const std::string problem[] = {"It cannot be read: the read failed."};
    UnreadableFileBox(m, kFormFile, problem, kContinueLine);
    return std::nullopt;
  }
  if (text->size() > kMaxFormBytes) {
    const std::string lines[] = {CannotUseLine(kFormFile),
                                 "It is larger than a one-page form can be."};
    FileErrorBox(m, lines, kContinueLine);
    return std::nullopt;
  }
  return text;
}

// The printing box's keys, named as its texts name them.
enum class PrintBoxAction { kCancel, kPrint };
constexpr Key kCancelKeys[] = {Key::Char(kEscKey)};
constexpr Key kPrintKeys[] = {Key::Char(kEnterKey)};
constexpr KeyBinding<PrintBoxAction> kPrintBoxKeys[] = {
    {kCancelKeys, PrintBoxAction::kCancel, "ESC"},
    {kPrintKeys, PrintBoxAction::kPrint, kEnterSymbol},
};

std::string KeyNameOf(PrintBoxAction action) {
  return KeyName<PrintBoxAction>(kPrintBoxKeys, action);
}

// The printing box: what it says, and what it does with an input: Enter asks
// the printers and prints, Esc (or a right click) gives up.
class PrintBox {
 public:
  enum class Outcome { kNone, kCancelled, kPrint };

  explicit PrintBox(Machine& m) : m_(m) {}

  void Show(const StatusTexts& help) const {
    HeaderBar(m_, kHeaderTitle);
    FillArea(m_, Rect{23, 2, 24, 78}, kKeepAttribute);
    DrawBox(m_, Rect{9, 23, 15, 58}, {.shadow = true}, {kBlack, kLightGrey});
    FastPrint(m_, 10, 33, kBoxText, "Turn Printer On");
    FastPrint(m_, 14, 25, kBoxText, KeyNameOf(PrintBoxAction::kCancel) + " to cancel");
    FastPrint(m_, 14, 42, kBoxText, KeyNameOf(PrintBoxAction::kPrint) + " to continue");
    StatusLine(m_, help);
  }

  static Outcome HandleInput(const Input& input) {
    const std::optional<Key> key = KeyOf(input);
    const std::optional<PrintBoxAction> action =
        key ? ActionOf<PrintBoxAction>(kPrintBoxKeys, *key) : std::nullopt;
    if (!action) return Outcome::kNone;
    return *action == PrintBoxAction::kCancel ? Outcome::kCancelled : Outcome::kPrint;
  }

  void ShowNotReady() const { ShowRetry(" Printer Not Ready! ", "  Turn Printer On "); }

  // No spooler destination and no printer device: turning a printer on will
  // not help (the README's printing section says how to set one up).
  void ShowNoPrinter() const { ShowRetry("  No printer found  ", "  Set one up first "); }

  void ShowChecking() const {
    PrintAt(m_, 10, 31, kNotice, " Checking Printer...");
    FillArea(m_, Rect{11, 25, 11, 57}, kKeepAttribute);
    // Enter does nothing until the printer has answered.
    FillArea(m_, Rect{14, 42, 14, 56}, kKeepAttribute);
  }

  void ShowPrinting() const {
    FillArea(m_, Rect{10, 25, 14, 57}, kKeepAttribute);
    PrintAt(m_, 10, 31, kNotice, " Printing.......... ");
  }

 private:
  void ShowRetry(std::string_view first, std::string_view second) const {
    Beep(m_);
    PrintAt(m_, 10, 31, kNotice, first);
    PrintAt(m_, 11, 31, kNotice, second);
    FastPrint(m_, 14, 42, kBoxText, "   " + KeyNameOf(PrintBoxAction::kPrint) + " to Retry");
  }

  Machine& m_;
};

// A printer check under way, given up unless its answer was taken: after
// Esc, or when the program ends while it runs.
class PrinterCheckUnderWay {
 public:
  explicit PrinterCheckUnderWay(Platform& platform) : platform_(platform) {
    platform_.StartPrinterCheck();
  }
  ~PrinterCheckUnderWay() {
    if (!answered_) platform_.AbandonPrinterCheck();
  }
  PrinterCheckUnderWay(const PrinterCheckUnderWay&) = delete;
  PrinterCheckUnderWay& operator=(const PrinterCheckUnderWay&) = delete;

  std::optional<PrinterStatuses> Answer() {
    std::optional<PrinterStatuses> answer = platform_.PrinterCheck();
    answered_ = answer.has_value();
    return answer;
  }

 private:
  Platform& platform_;
  bool answered_ = false;
};

// Asks printers 1 and 2 whether they are ready, answering keys meanwhile: a
// check that takes a while says so, and Esc gives it up (nothing then).
// Other keys typed meanwhile are dropped: a second Enter asks nothing more.
std::optional<PrinterStatuses> CheckPrinters(Machine& m, const PrintBox& box) {
  PrinterCheckUnderWay check(m.platform);
  const double started = m.platform.Now();
  bool noticeShown = false;
  for (;;) {
    if (std::optional<PrinterStatuses> answer = check.Answer()) return answer;
    while (const std::optional<Input> input = m.platform.PollInput()) {
      if (PrintBox::HandleInput(*input) == PrintBox::Outcome::kCancelled) return std::nullopt;
    }
    double waited = m.platform.Now() - started;
    if (waited < 0) waited += kSecondsPerDay;  // past midnight
    if (!noticeShown && waited >= kCheckNoticeSeconds) {
      box.ShowChecking();
      noticeShown = true;
    }
    m.platform.Idle(noticeShown ? kCheckLookSeconds : kCheckNoticeSeconds - waited);
  }
}

void ShowPrintFailure(Machine& m, const PrintResult& result, const PrintJobNames& names) {
  std::string notPrinted(names.what);
  if (!notPrinted.empty()) notPrinted.front() = static_cast<char>(AsciiUpper(notPrinted.front()));
  const std::string partly =
      "Part of the " + std::string(names.part) + " may have reached the printer:";
  std::vector<std::string> lines{result.partly ? partly : notPrinted + " was not printed:"};
  for (std::string& line : WrapText(result.problem, kErrorBoxLineWidth)) {
    if (lines.size() > kReasonLines) break;
    lines.push_back(std::move(line));
  }
  ErrorBox(m, "[ Printing Failed! ]", lines, kContinueLine);
}

}  // namespace

std::string RegistrationFormJob(std::string_view form) {
  std::string job;
  job.reserve(form.size() + form.size() / 8 + 3);
  std::size_t pos = 0;
  while (pos < form.size()) {
    const std::size_t end = form.find_first_of("\r\n", pos);
    job.append(form.substr(pos, end == std::string_view::npos ? form.npos : end - pos));
    job += "\r\n";
    if (end == std::string_view::npos) break;
    pos = end + (form.substr(end, 2) == "\r\n" ? 2 : 1);
  }
  job += "\f\r\n";
  return job;
}

namespace {

// The printing box from its first key to its end, for one job; `help` is
// on the status rows. Where the job was printed, once it was.
std::optional<std::string> PrintWithBox(Machine& m, const std::string& job,
                                        const PrintJobNames& names) {
  const PrintBox box(m);
  box.Show(names.help);
  for (;;) {
    const PrintBox::Outcome outcome = PrintBox::HandleInput(m.platform.WaitInput());
    if (outcome == PrintBox::Outcome::kCancelled) return std::nullopt;
    if (outcome == PrintBox::Outcome::kNone) continue;
    const std::optional<PrinterStatuses> statuses = CheckPrinters(m, box);
    if (!statuses) return std::nullopt;
    if (!statuses->refusal.empty()) {
      ShowPrintFailure(m, PrintResult::Failed(statuses->refusal), names);
      return std::nullopt;
    }
    const bool first = statuses->ready[0];
    const bool second = statuses->ready[1];
    if (!first && !second) {
      if (statuses->found == 0) {
        box.ShowNoPrinter();
      } else {
        box.ShowNotReady();
      }
      continue;
    }
    box.ShowPrinting();
    m.platform.Idle(0);  // the notice stands while the job goes out
    // The job goes to the printer that said it was ready.
    const int printer = first ? 1 : 2;
    const PrintResult result = m.platform.PrinterWrite(printer, job, names.title);
    if (!result.printed) {
      ShowPrintFailure(m, result, names);
      return std::nullopt;
    }
    return result.where.empty() ? "printer " + std::to_string(printer) : result.where;
  }
}

}  // namespace

void PrintRegistrationForm(Machine& m, const std::filesystem::path& dir) {
  const std::optional<std::string> form = ReadForm(m, dir);
  if (!form) return;
  PrintWithBox(m, RegistrationFormJob(*form), kRegistrationFormJob);
}

std::optional<std::string> PrintTextJob(Machine& m, const PrintJobNames& names,
                                        std::string_view text) {
  const TextScreen under = m.screen;
  std::optional<std::string> where = PrintWithBox(m, RegistrationFormJob(text), names);
  m.screen = under;
  return where;
}

}  // namespace vantrel
