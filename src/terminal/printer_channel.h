#pragma once
// Where the host sends printed bytes and asks for printer status.

#include <cstdint>
#include <string_view>

namespace vantrel {

class PrinterChannel {
 public:
  virtual ~PrinterChannel() = default;
  // The status byte of printer 1 or 2 as the printer firmware reports it.
  virtual std::uint8_t Status(int printer) = 0;
  // Whether the bytes were taken.
  virtual bool Write(std::string_view bytes) = 0;
};

// No printer attached: status 0 and nothing is taken.
class NoPrinter : public PrinterChannel {
 public:
  std::uint8_t Status(int) override { return 0; }
  bool Write(std::string_view) override { return false; }
};

}  // namespace vantrel
