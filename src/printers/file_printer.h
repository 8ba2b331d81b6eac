#pragma once
// A file the user prints the form into: `vantrel --printer /home/al/form.txt`.

#include <filesystem>

#include "printers/printer_port.h"

namespace vantrel {

// Whether the printer the user named by a path is a file to print into: a
// regular file, or a name not there yet in a folder that is, and never
// anything below /dev (a device that is not plugged in is not a file).
bool IsPrintFile(const std::filesystem::path& path);

class FilePrinter : public PrinterPort {
 public:
  explicit FilePrinter(const std::filesystem::path& file);

  // Ready when the file may be written: its folder takes a new file, and a
  // file already there may be written by the user.
  bool Ready() override;
  // Replaces the file whole with the job (or leaves it as it was): a form
  // printed into a file never runs into what the file held before.
  PrintResult Print(std::string_view job, std::string_view title) override;
  std::string Name() const override { return file_.string(); }

 private:
  std::filesystem::path file_;
};

}  // namespace vantrel
