#include "printers/host_printers.h"

#include <system_error>
#include <vector>

#include "printers/device_printer.h"
#include "printers/file_printer.h"

namespace vantrel {
namespace {

// Why the printer the user named can never be printed on: a folder, or a
// path that is not from / (a device or a file is named from /, and a
// destination's name has one slash at most, before its instance). Empty for
// any other.
std::string NamedRefusal(const std::string& name) {
  std::error_code ec;
  if (name.starts_with("/")) {
    if (!std::filesystem::is_directory(name, ec)) return {};
    return "The printer " + name + " is a folder, not a printer.";
  }
  const auto slash = name.find('/');
  if (slash == std::string::npos) return {};
  const std::string queue = name.substr(0, slash), instance = name.substr(slash + 1);
  if (queue != "." && queue != ".." && !instance.empty() &&
      instance.find('/') == std::string::npos && !std::filesystem::exists(name, ec)) {
    return {};
  }
  return "The printer " + name + " is a relative path: name a device or a file from /.";
}

}  // namespace

HostPrinters::HostPrinters(PrinterSetup setup) : setup_(std::move(setup)) {}

void HostPrinters::StartCheck() {
  question_.reset();
  checking_ = true;
  refusal_ = setup_.named ? NamedRefusal(*setup_.named) : "";
  // A device, or no printer at all: the spooler has nothing to say.
  if (!refusal_.empty() || (setup_.named && setup_.named->starts_with("/"))) return;
  question_ = std::make_unique<SpoolerQuestion>(setup_.named.value_or(""), setup_.spooler);
}

int HostPrinters::CheckFd() const { return question_ ? question_->Fd() : -1; }

std::optional<PrinterStatuses> HostPrinters::CheckAnswer() {
  if (!checking_) return std::nullopt;
  std::optional<SpoolerAnswer> spooler;
  if (question_) {
    spooler = question_->Answer();
    if (!spooler) return std::nullopt;
    question_.reset();
  }
  checking_ = false;
  PrinterStatuses statuses = LookUp(spooler);
  if (!refusal_.empty()) {
    statuses.refusal = refusal_;
  } else if (spooler && setup_.named) {
    statuses.refusal = spooler->refusal;
  }
  return statuses;
}

void HostPrinters::AbandonCheck() {
  question_.reset();
  checking_ = false;
}

PrinterStatuses HostPrinters::LookUp(const std::optional<SpoolerAnswer>& spooler) {
  lookedUp_ = true;
  for (auto& port : ports_) port.reset();
  PrinterStatuses statuses;
  auto device = [this](std::filesystem::path path) {
    return std::make_unique<DevicePrinter>(std::move(path), setup_.deviceStallSeconds);
  };
  const auto spoolerReady = [&spooler] { return spooler && spooler->ready; };
  if (setup_.named) {
    statuses.found = 1;
    if (!refusal_.empty()) return statuses;
    if (setup_.named->starts_with("/")) {
      if (IsPrintFile(*setup_.named)) {
        ports_[0] = std::make_unique<FilePrinter>(*setup_.named);
      } else {
        ports_[0] = device(*setup_.named);
      }
      statuses.ready[0] = ports_[0]->Ready();
    } else {
      ports_[0] = std::make_unique<SpoolerPrinter>(*setup_.named, setup_.spooler);
      statuses.ready[0] = spoolerReady();
    }
    return statuses;
  }
  std::size_t next = 0;
  if (spooler && !spooler->destination.empty()) {
    ports_[next] = std::make_unique<SpoolerPrinter>(spooler->destination, setup_.spooler);
    statuses.ready[next++] = spoolerReady();
  }
  for (auto& path : FindPrinterDevices(setup_.deviceFolder)) {
    if (next == 2) break;
    ports_[next] = device(std::move(path));
    statuses.ready[next] = ports_[next]->Ready();
    ++next;
  }
  statuses.found = static_cast<int>(next);
  return statuses;
}

PrinterPort* HostPrinters::At(int printer) {
  if (printer != 1 && printer != 2) return nullptr;
  return ports_[printer - 1].get();
}

bool HostPrinters::Ready(int printer) {
  if (printer == 1 || !lookedUp_) {
    const PrinterStatuses statuses = CheckNow();
    if (printer == 1) return statuses.ready[0];
  }
  PrinterPort* port = At(printer);
  return port != nullptr && port->Ready();
}

PrintResult HostPrinters::Print(int printer, std::string_view job, std::string_view title) {
  if (!lookedUp_) CheckNow();
  PrinterPort* port = At(printer);
  if (!port) return PrintResult::Failed("There is no printer " + std::to_string(printer) + ".");
  PrintResult result = port->Print(job, title);
  result.where = port->Name();
  return result;
}

}  // namespace vantrel
