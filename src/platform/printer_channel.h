#pragma once
// The printers a host offers the program: printer 1 and printer 2.

#include <poll.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/platform.h"

namespace vantrel {

class PrinterChannel {
 public:
  virtual ~PrinterChannel() = default;
  // Whether printer 1 or 2 is ready: there, selected and taking data.
  virtual bool Ready(int printer) = 0;
  // Sends a whole job to printer 1 or 2, titled `title` where the printer
  // lists its jobs.
  virtual PrintResult Print(int printer, std::string_view job, std::string_view title) = 0;

  // Asks printers 1 and 2 whether they are ready in the background: StartCheck
  // begins (giving up a check still running), CheckAnswer gives the answer
  // once it has come and never waits, and CheckFd is readable when it may
  // have come (-1 when there is nothing to wait for). By default the answer
  // is there at once, from Ready.
  virtual void StartCheck() {}
  virtual int CheckFd() const { return -1; }
  virtual std::optional<PrinterStatuses> CheckAnswer() {
    return PrinterStatuses::Of({Ready(1), Ready(2)});
  }
  // Gives up a check that has not been answered.
  virtual void AbandonCheck() {}

  // A whole check, waited for.
  PrinterStatuses CheckNow() {
    StartCheck();
    for (;;) {
      if (std::optional<PrinterStatuses> answer = CheckAnswer()) return *answer;
      pollfd wake{CheckFd(), POLLIN, 0};
      poll(&wake, wake.fd >= 0 ? 1 : 0, kCheckLookMs);
    }
  }

 private:
  // How long CheckNow waits at most before it looks at the check again.
  static constexpr int kCheckLookMs = 100;
};

// No printer attached: never ready, and nothing is taken.
class NoPrinter : public PrinterChannel {
 public:
  bool Ready(int) override { return false; }
  PrintResult Print(int, std::string_view, std::string_view) override {
    return PrintResult::Failed("There is no printer.");
  }
};

}  // namespace vantrel
