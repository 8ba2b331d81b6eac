#include "printers/file_printer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <string>
#include <system_error>

#include "base/file_io.h"

namespace vantrel {
namespace fs = std::filesystem;
namespace {

// The file a path names, through any links, so that printing replaces the
// file and not the link.
fs::path Resolved(const fs::path& path) {
  std::error_code ec;
  fs::path resolved = fs::weakly_canonical(path, ec);
  return ec ? path : resolved;
}

}  // namespace

bool IsPrintFile(const fs::path& path) {
  const std::string text = path.string();
  if (!path.is_absolute() || text.starts_with("/dev/")) return false;
  struct stat status {};
  if (stat(text.c_str(), &status) == 0) return S_ISREG(status.st_mode);
  if (errno != ENOENT) return false;
  std::error_code ec;
  return fs::is_directory(path.parent_path(), ec);
}

FilePrinter::FilePrinter(const fs::path& file) : file_(Resolved(file)) {}

bool FilePrinter::Ready() {
  const bool folderTakesFiles = access(file_.parent_path().c_str(), W_OK | X_OK) == 0;
  const bool fileWritable = access(file_.c_str(), W_OK) == 0 || errno == ENOENT;
  return folderTakesFiles && fileWritable;
}

PrintResult FilePrinter::Print(std::string_view job, std::string_view /*title*/) {
  try {
    WriteFileAtomically(file_, job);
  } catch (const std::exception& e) {
    return PrintResult::Failed(std::string("It cannot be written into the file: ") + e.what() +
                               ".");
  }
  return PrintResult::Done();
}

}  // namespace vantrel
