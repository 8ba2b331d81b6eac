#pragma once
// Printers 1 and 2 of this computer, as the program asks for them: the
// spooler's default destination first, then the printer devices; or the one
// printer the user named.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/printer_channel.h"
#include "printers/printer_port.h"
#include "printers/spooler_printer.h"

namespace vantrel {

struct PrinterSetup {
  // The user's printer: a spooler destination ("QUEUE" or "QUEUE/INSTANCE"),
  // or, when it starts with "/", a device, or a file to print into (a
  // regular file or a new name, never below /dev). It is printer 1, and there is no
  // printer 2. A folder, a relative path or an instance that was never
  // saved is refused when the printer is checked.
  std::optional<std::string> named;
  std::filesystem::path deviceFolder = "/dev";
  SpoolerTimeouts spooler;
  double deviceStallSeconds = 10;
};

class HostPrinters : public PrinterChannel {
 public:
  explicit HostPrinters(PrinterSetup setup = {});

  // A check looks the printers up again, so a printer switched on, plugged
  // in or made the default since is found. Only the spooler is asked in the
  // background (in a child process); the devices answer at once.
  void StartCheck() override;
  int CheckFd() const override;
  std::optional<PrinterStatuses> CheckAnswer() override;
  void AbandonCheck() override;

  // Asking for printer 1 makes a whole check, and waits for it.
  bool Ready(int printer) override;
  PrintResult Print(int printer, std::string_view job, std::string_view title) override;

 private:
  // Printers 1 and 2 from what the spooler said (nothing: it was not asked),
  // and whether they are ready.
  PrinterStatuses LookUp(const std::optional<SpoolerAnswer>& spooler);
  PrinterPort* At(int printer);

  PrinterSetup setup_;
  bool lookedUp_ = false;
  std::unique_ptr<PrinterPort> ports_[2];
  bool checking_ = false;
  std::string refusal_;                        // of the named printer, found by the check
  std::unique_ptr<SpoolerQuestion> question_;  // of the check under way
};

}  // namespace vantrel
