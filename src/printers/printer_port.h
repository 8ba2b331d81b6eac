#pragma once
// One printer of the host: a spooler destination or a printer device.

#include <cstdint>
#include <string_view>

#include "platform/platform.h"

namespace vantrel {

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  // The status byte as the printer firmware would report it: bit 7 not
  // busy, bit 4 selected.
  virtual std::uint8_t Status() = 0;
  // Sends one whole job.
  virtual PrintResult Print(std::string_view job) = 0;
};

}  // namespace vantrel
