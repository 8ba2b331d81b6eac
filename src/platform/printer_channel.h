#pragma once
// The printers a host offers the program: printer 1 and printer 2.

#include <cstdint>
#include <string_view>

#include "platform/platform.h"

namespace vantrel {

class PrinterChannel {
 public:
  virtual ~PrinterChannel() = default;
  // The status byte of printer 1 or 2 as the printer firmware reports it.
  virtual std::uint8_t Status(int printer) = 0;
  // Sends a whole job to printer 1 or 2.
  virtual PrintResult Print(int printer, std::string_view job) = 0;
};

// No printer attached: never ready, and nothing is taken.
class NoPrinter : public PrinterChannel {
 public:
  std::uint8_t Status(int) override { return kPrinterOffStatus; }
  PrintResult Print(int, std::string_view) override {
    return PrintResult::Failed("There is no printer.");
  }
};

}  // namespace vantrel
