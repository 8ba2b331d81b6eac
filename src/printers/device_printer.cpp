#include "printers/device_printer.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <system_error>

#include "base/file_lookup.h"

namespace vantrel {
namespace fs = std::filesystem;
namespace {

// Never blocks: not on opening, not on writing.
class Device {
 public:
  explicit Device(const fs::path& path)
      : fd_(open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)), error_(errno) {}
  ~Device() {
    if (fd_ >= 0) close(fd_);
  }
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  bool Open() const { return fd_ >= 0; }
  int Fd() const { return fd_; }
  int OpenError() const { return error_; }

 private:
  int fd_;
  int error_;
};

// A device whose reader went away (a pipe standing in for a printer) fails
// the write with EPIPE; the SIGPIPE that comes with it must not end the
// program. It is held back while the job is written and dropped after.
class SigPipeHeld {
 public:
  SigPipeHeld() {
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, &saved_);
  }
  ~SigPipeHeld() {
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    const timespec none{0, 0};
    while (sigtimedwait(&pipe, nullptr, &none) == SIGPIPE) {
    }
    pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
  }
  SigPipeHeld(const SigPipeHeld&) = delete;
  SigPipeHeld& operator=(const SigPipeHeld&) = delete;

 private:
  sigset_t saved_{};
};

// What poll says of the device within `timeoutMs`: nothing (0), or its
// events.
short Poll(int fd, int timeoutMs) {
  pollfd p{fd, POLLOUT, 0};
  int n;
  do {
    n = poll(&p, 1, timeoutMs);
  } while (n < 0 && errno == EINTR);
  return n > 0 ? p.revents : static_cast<short>(0);
}

bool TakesData(int fd) {
  const short events = Poll(fd, 0);
  return (events & POLLOUT) && !(events & (POLLERR | POLLHUP));
}

// The number after "lp" in a device name, or nothing for another name.
std::optional<int> LpNumber(const std::string& name) {
  if (name.size() < 3 || name.compare(0, 2, "lp") != 0 || name.size() > 6) return std::nullopt;
  int number = 0;
  for (std::size_t i = 2; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return std::nullopt;
    number = number * 10 + (name[i] - '0');
  }
  return number;
}

void AddDevices(const fs::path& dir, std::vector<fs::path>& found) {
  std::vector<std::pair<int, fs::path>> numbered;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (const auto n = LpNumber(it->path().filename().string())) {
      numbered.emplace_back(*n, it->path());
    }
  }
  std::sort(numbered.begin(), numbered.end());
  for (auto& [n, path] : numbered) {
    if (Device(path).Open()) found.push_back(std::move(path));
  }
}

}  // namespace

DevicePrinter::DevicePrinter(fs::path device, double stallSeconds)
    : device_(std::move(device)), stallSeconds_(stallSeconds) {}

bool DeviceStatusReady(int status) {
  constexpr int kSelectedNotBusy = 0x90;
  return (status & kSelectedNotBusy) == kSelectedNotBusy;
}

bool DevicePrinter::Ready() {
  const Device device(device_);
  if (!device.Open()) return false;
  int status = 0;
  if (ioctl(device.Fd(), LPGETSTATUS, &status) == 0) return DeviceStatusReady(status);
  return TakesData(device.Fd());
}

PrintResult DevicePrinter::Print(std::string_view job, std::string_view /*title*/) {
  const Device device(device_);
  if (!device.Open()) {
    return PrintResult::Failed("The printer " + device_.string() +
                               " cannot be opened: " + ReasonText(device.OpenError()) + ".");
  }
  const int stallMs = static_cast<int>(std::lround(stallSeconds_ * 1000));
  const SigPipeHeld held;
  // What the device took stays taken: a job that fails after that may be
  // partly on paper.
  bool taken = false;
  auto failed = [&taken](std::string why) {
    return taken ? PrintResult::FailedPartway(std::move(why)) : PrintResult::Failed(std::move(why));
  };
  while (!job.empty()) {
    const ssize_t n = write(device.Fd(), job.data(), job.size());
    if (n > 0) {
      job.remove_prefix(static_cast<std::size_t>(n));
      taken = true;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
      return failed("The printer stopped taking data: " + ReasonText(errno) + ".");
    }
    // An error shows at the next write; only silence is a stall.
    if (Poll(device.Fd(), stallMs) == 0) {
      return failed("The printer took no data for " + std::to_string(std::lround(stallSeconds_)) +
                    " seconds.");
    }
  }
  return PrintResult::Done();
}

std::vector<fs::path> FindPrinterDevices(const fs::path& dev) {
  std::vector<fs::path> found;
  AddDevices(dev, found);
  AddDevices(dev / "usb", found);
  return found;
}

}  // namespace vantrel
