#pragma once
// A destination of the system's print spooler (CUPS), through libcups: the
// queues that network and USB printers are set up as.

#include <optional>
#include <string>

#include "printers/child_process.h"
#include "printers/printer_port.h"

namespace vantrel {

// How long a spooler may keep the program waiting.
struct SpoolerTimeouts {
  int connectMs = 5000;     // to reach the spooler
  double replySeconds = 5;  // for each answer once connected
  double callSeconds = 10;  // for a whole question or job, whatever happens
};

// What the spooler said of a destination.
struct SpoolerAnswer {
  std::string destination;  // the one asked about, or the default; empty: none
  bool ready = false;       // it accepts jobs and is not stopped
  std::string refusal;      // why it is none to print on: an instance never saved
};

// A question to the spooler about a destination, or about the default one
// (as lp would choose it: LPDEST, then PRINTER, then the user's and the
// system's default) when the name is empty. A name "QUEUE/INSTANCE" must
// name an instance saved with lpoptions. Every call to the spooler runs
// in a child process that is stopped at the time limit, so no spooler can
// hold the program; the program looks for the answer when it likes.
class SpoolerQuestion {
 public:
  SpoolerQuestion(const std::string& destination, const SpoolerTimeouts& timeouts);

  // Readable when the answer may have come; -1 once it has.
  int Fd() const { return child_.Fd(); }
  // The answer once it has come, never waiting. No spooler, no such
  // destination or no answer in time: no destination.
  std::optional<SpoolerAnswer> Answer();
  SpoolerAnswer Wait();

 private:
  SpoolerAnswer Read() const;

  ChildTask child_;
};

// The spooler's default destination as lp would choose it; nothing when
// there is no spooler or no default.
std::optional<std::string> DefaultSpoolerDestination(const SpoolerTimeouts& timeouts = {});

class SpoolerPrinter : public PrinterPort {
 public:
  explicit SpoolerPrinter(std::string destination, SpoolerTimeouts timeouts = {});

  // Ready when the destination exists, accepts jobs and is not stopped.
  bool Ready() override;
  // One raw job titled `title`. A job that fails on the way is cancelled, so
  // the spooler keeps nothing of it.
  PrintResult Print(std::string_view job, std::string_view title) override;
  std::string Name() const override { return destination_; }

 private:
  std::string destination_;
  SpoolerTimeouts timeouts_;
};

}  // namespace vantrel
