#pragma once
// A print spooler of the test's own (tests/support/private_cupsd.sh): a
// cupsd in a temporary folder on a port of its own, which libcups and the
// lp commands of this process are pointed at while it lives.

#include <cups/cups.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/fixture_db.h"
#include "support/run_command.h"

namespace vantrel::test {

class PrivateSpooler {
 public:
  PrivateSpooler() {
    const std::string out = Capture(Script() + " start " + Quoted(dir_.path().string()), status_);
    server_ = out.substr(0, out.find('\n'));
    if (status_ != 0) return;
    for (const char* name : {"CUPS_SERVER", "CUPS_SERVERROOT", "HOME", "LPDEST", "PRINTER"}) {
      const char* value = std::getenv(name);
      saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
    }
    setenv("CUPS_SERVER", server_.c_str(), 1);
    setenv("CUPS_SERVERROOT", dir_.path().c_str(), 1);
    setenv("HOME", dir_.path().c_str(), 1);  // no lpoptions of the user's
    unsetenv("LPDEST");
    unsetenv("PRINTER");
    cupsSetServer(nullptr);  // libcups reads CUPS_SERVER again
  }
  ~PrivateSpooler() {
    int ignored = 0;
    Capture(Script() + " stop " + Quoted(dir_.path().string()), ignored);
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    cupsSetServer(nullptr);
  }
  PrivateSpooler(const PrivateSpooler&) = delete;
  PrivateSpooler& operator=(const PrivateSpooler&) = delete;

  // False when cupsd is not installed (the test is then skipped).
  bool Available() const { return status_ == 0; }
  bool Missing() const { return status_ == 77; }
  const std::string& Server() const { return server_; }
  const std::filesystem::path& Folder() const { return dir_.path(); }

  // A command run against the spooler (lpadmin, cupsdisable, lpstat, ...),
  // even while the program is pointed elsewhere: its standard output, and
  // its exit status in `status`.
  std::string Run(const std::string& command, int* status = nullptr) const {
    int code = 0;
    // The administration commands live in /usr/sbin, which a user's PATH
    // may lack.
    std::string out = Capture("export CUPS_SERVER=" + Quoted(server_) +
                                  " PATH=\"$PATH:/usr/sbin:/sbin\"; " + command + " 2>&1",
                              code);
    if (status) *status = code;
    return out;
  }

  // A raw queue whose device is `uri`, enabled and accepting jobs.
  bool AddQueue(const std::string& name, const std::string& uri) const {
    int status = 0;
    Run("lpadmin -p " + name + " -E -v " + uri + " -m raw", &status);
    return status == 0;
  }

 private:
  static std::string Script() {
    return Quoted(std::string(VANTREL_SOURCE_DIR) + "/tests/support/private_cupsd.sh");
  }
  static std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
  }
  static std::string Capture(const std::string& command, int& status) {
    CommandResult result = RunCommand(command);
    status = result.status;
    return std::move(result.output);
  }

  TempDir dir_;
  int status_ = -1;
  std::string server_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace vantrel::test
