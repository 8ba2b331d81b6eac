/*
 * Opens a pseudo-terminal pair and gathers whatever is written to its terminal side. The
 * constructor starts a thread that runs Collect, which moves bytes from the master end into
 * collected_ under mutex_ and signals arrived_. Take puts a numbered marker into the same stream
 * and waits on that signal until the marker has come through.
 */
#include "testing/pty_capture.h"

#include "base/file_io.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace vantrel {

PtyCapture::PtyCapture(int columns, int rows) {
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
    throw std::runtime_error("cannot open a pseudo-terminal");
  }
  const char* name = ptsname(master_);
  slave_ = name ? open(name, O_RDWR | O_NOCTTY | O_CLOEXEC) : -1;
  if (slave_ < 0) {
    close(master_);
    throw std::runtime_error("cannot open a pseudo-terminal");
  }
  if (pipe(stop_) != 0) {
    close(slave_);
    close(master_);
    throw std::runtime_error("cannot make a pipe");
  }
  Resize(columns, rows);
  reader_ = std::thread([this] { Collect(); });
}

PtyCapture::~PtyCapture() {
  const char byte = 1;
  [[maybe_unused]] ssize_t n = write(stop_[1], &byte, 1);
  // The descriptors are closed only after the join, because Collect polls and reads them until it
  // returns.
  reader_.join();
  close(stop_[0]);
  close(stop_[1]);
  close(slave_);
  close(master_);
}

void PtyCapture::Resize(int columns, int rows) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  ioctl(master_, TIOCSWINSZ, &size);
}

void PtyCapture::Type(std::string_view bytes) { WriteAll(master_, bytes); }

void PtyCapture::Collect() {
  char buffer[4096];
  for (;;) {
    pollfd fds[2] = {{master_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // The poll has no timeout, so this pipe is what ends an idle wait. It is looked at before the
    // master, so output still unread at that moment is dropped.
    if (fds[1].revents) return;
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    std::lock_guard<std::mutex> lock(mutex_);
    if (n <= 0) {
      closed_ = true;
      arrived_.notify_all();
      return;
    }
    collected_.append(buffer, static_cast<std::size_t>(n));
    arrived_.notify_all();
  }
}

std::string PtyCapture::Take() {
  // Output arrives in order: once a marker written now has come through,
  // so has everything before it.
  const std::string marker = "\x1b[?" + std::to_string(++syncs_) + "$sync";
  WriteAll(slave_, marker);
  std::unique_lock<std::mutex> lock(mutex_);
  std::size_t at;
  arrived_.wait(lock, [&] {
    at = collected_.find(marker);
    return at != std::string::npos || closed_;
  });
  std::string taken;
  // No marker means the stream has closed, so everything collected is handed over. Otherwise the
  // marker is cut out: "ab", marker, "c" returns "ab" and leaves "c" for the next Take.
  if (at == std::string::npos) {
    taken.swap(collected_);
  } else {
    taken = collected_.substr(0, at);
    collected_.erase(0, at + marker.size());
  }
  return taken;
}

}  // namespace vantrel
