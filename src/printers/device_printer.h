#pragma once
// A printer device of this computer: /dev/lp0, /dev/usb/lp0 and the like.

#include <filesystem>
#include <vector>

#include "printers/printer_port.h"

namespace vantrel {

class DevicePrinter : public PrinterPort {
 public:
  explicit DevicePrinter(std::filesystem::path device, double stallSeconds = 10);

  // Ready by the device's own status (LPGETSTATUS, DeviceStatusReady); a
  // device that answers no status query is ready when it takes data without
  // waiting, and one that cannot be opened for writing is not.
  bool Ready() override;
  // Writes the job; fails when the device refuses data or takes none for
  // stallSeconds, saying whether it had taken part of the job by then.
  PrintResult Print(std::string_view job, std::string_view title) override;
  std::string Name() const override { return device_.string(); }

 private:
  std::filesystem::path device_;
  double stallSeconds_;
};

// Whether a parallel port's status byte says selected and not busy (bits 4
// and 7).
bool DeviceStatusReady(int status);

// The printer devices below `dev` that exist and can be opened for writing:
// lp0, lp1, ... and usb/lp0, usb/lp1, ..., in that order.
std::vector<std::filesystem::path> FindPrinterDevices(const std::filesystem::path& dev = "/dev");

}  // namespace vantrel
