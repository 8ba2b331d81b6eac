#include "printers/host_printers.h"

#include <vector>

#include "printers/device_printer.h"

namespace vantrel {

HostPrinters::HostPrinters(PrinterSetup setup) : setup_(std::move(setup)) {}

void HostPrinters::LookUp() {
  lookedUp_ = true;
  for (auto& port : ports_) port.reset();
  auto device = [this](std::filesystem::path path) {
    return std::make_unique<DevicePrinter>(std::move(path), setup_.deviceStallSeconds);
  };
  if (setup_.named) {
    if (setup_.named->starts_with("/")) {
      ports_[0] = device(*setup_.named);
    } else {
      ports_[0] = std::make_unique<SpoolerPrinter>(*setup_.named, setup_.spooler);
    }
    return;
  }
  std::size_t next = 0;
  if (auto destination = DefaultSpoolerDestination(setup_.spooler)) {
    ports_[next++] = std::make_unique<SpoolerPrinter>(std::move(*destination), setup_.spooler);
  }
  for (auto& path : FindPrinterDevices(setup_.deviceFolder)) {
    if (next == 2) break;
    ports_[next++] = device(std::move(path));
  }
}

PrinterPort* HostPrinters::At(int printer) {
  if (printer != 1 && printer != 2) return nullptr;
  return ports_[printer - 1].get();
}

std::uint8_t HostPrinters::Status(int printer) {
  if (printer == 1 || !lookedUp_) LookUp();
  PrinterPort* port = At(printer);
  return port ? port->Status() : kPrinterOffStatus;
}

PrintResult HostPrinters::Print(int printer, std::string_view job) {
  if (!lookedUp_) LookUp();
  PrinterPort* port = At(printer);
  if (!port) return PrintResult::Failed("There is no printer " + std::to_string(printer) + ".");
  return port->Print(job);
}

}  // namespace vantrel
