#pragma once
// One printer of the host: a spooler destination or a printer device.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace vantrel {

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  // Whether it is there, selected and taking data.
  virtual bool Ready() = 0;
  // Sends one whole job, titled `title` where the printer lists its jobs.
  virtual PrintResult Print(std::string_view job, std::string_view title) = 0;
  // The printer as the user names it: a destination, a device, a file.
  virtual std::string Name() const = 0;
};

}  // namespace vantrel
