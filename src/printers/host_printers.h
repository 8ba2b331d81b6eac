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
  // The user's printer: a spooler destination, or a device when it starts
  // with "/". It is printer 1, and there is no printer 2.
  std::optional<std::string> named;
  std::filesystem::path deviceFolder = "/dev";
  SpoolerTimeouts spooler;
  double deviceStallSeconds = 10;
};

class HostPrinters : public PrinterChannel {
 public:
  explicit HostPrinters(PrinterSetup setup = {});

  // Asking for printer 1 looks the printers up again, so a printer switched
  // on, plugged in or made the default since is found.
  std::uint8_t Status(int printer) override;
  PrintResult Print(int printer, std::string_view job) override;

 private:
  void LookUp();
  PrinterPort* At(int printer);

  PrinterSetup setup_;
  bool lookedUp_ = false;
  std::unique_ptr<PrinterPort> ports_[2];
};

}  // namespace vantrel
