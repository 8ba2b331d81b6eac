#pragma once
// Menu item 4: print the registration form INVOICE.TXT.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/machine.h"
#include "widgets/frame.h"

namespace vantrel {

inline constexpr std::string_view kFormFile = "INVOICE.TXT";
// The status rows while the form waits to be printed.
inline constexpr StatusTexts kPrintFormHelp{"This Option prints a one page Registration Form",
                                            "for Vantrel."};
// A one-page form is a few kilobytes; a file beyond this is no such form,
// and the whole job is held in memory before it is sent.
inline constexpr std::size_t kMaxFormBytes = 1 << 20;

// The print job of a form: each line as it stands (lines end with CR LF, LF
// or CR alone), then CR LF; at the end a form feed and CR LF.
std::string RegistrationFormJob(std::string_view form);

// Asks the user to turn the printer on, and sends the form as one job to the
// first of printers 1 and 2 that reports ready once the user presses Enter;
// Esc leaves with nothing printed, also while the printers are being asked.
// A missing form is reported over the main menu screen; a job the printer
// does not take, and a named printer the program cannot print on, in a box
// that says why.
void PrintRegistrationForm(Machine& m, const std::filesystem::path& dir);

// How the boxes name a print job: what it is ("the want list" was not
// printed), what part of it may have reached a printer ("list"), and what
// the status rows say is printed; and the job's title at the spooler.
struct PrintJobNames {
  std::string_view what;
  std::string_view part;
  StatusTexts help;
  std::string_view title;
};
inline constexpr PrintJobNames kRegistrationFormJob{"the registration form", "form", kPrintFormHelp,
                                                    "Vantrel registration form"};

// Prints `text` (lines as the form has them) as the form is printed: the
// same box, printers and failure box, one job; what the screen showed
// comes back after. Where it was printed (the printer as the user names
// it), or nothing when it was not.
std::optional<std::string> PrintTextJob(Machine& m, const PrintJobNames& names,
                                        std::string_view text);

}  // namespace vantrel
