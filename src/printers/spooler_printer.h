#pragma once
// A destination of the system's print spooler (CUPS), through libcups: the
// queues that network and USB printers are set up as.

#include <optional>
#include <string>

#include "printers/printer_port.h"

namespace vantrel {

// How long a spooler may keep the program waiting.
struct SpoolerTimeouts {
  int connectMs = 5000;     // to reach the spooler
  double replySeconds = 5;  // for each answer once connected
  double callSeconds = 10;  // for a whole question or job, whatever happens
};

// The spooler's default destination as lp would choose it: LPDEST, then
// PRINTER, then the user's and the system's default; nothing when there is
// no spooler or no default. Every call to the spooler runs in a child
// process that is stopped at the time limit, so no spooler can hold the
// program.
std::optional<std::string> DefaultSpoolerDestination(const SpoolerTimeouts& timeouts = {});

class SpoolerPrinter : public PrinterPort {
 public:
  inline static constexpr const char* kJobTitle = "Vantrel registration form";

  explicit SpoolerPrinter(std::string destination, SpoolerTimeouts timeouts = {});

  // Ready when the destination exists, accepts jobs and is not stopped.
  std::uint8_t Status() override;
  // One raw job titled kJobTitle. A job that fails on the way is cancelled,
  // so the spooler keeps nothing of it.
  PrintResult Print(std::string_view job) override;

 private:
  std::string destination_;
  SpoolerTimeouts timeouts_;
};

}  // namespace vantrel
