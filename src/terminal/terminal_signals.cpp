/*
 * Turns signals into flags plus a byte on a pipe, so that ordinary code can act on them, and
 * repairs the terminal and stderr when a fatal signal ends the process. The handlers for
 * termination, resize, stop and continue set a flag and call Wake; the host polls WakeFd, empties
 * it with Drain, then reads the flags. OnFatal does its work itself, from what the Arm functions
 * stored beforehand. Handlers and members share one static state, which the constructor sets up
 * and the destructor winds down.
 */
#include "terminal/terminal_signals.h"

#include "base/file_io.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace vantrel {
namespace {

constexpr std::array<int, 3> kTermination = {SIGTERM, SIGHUP, SIGINT};
constexpr std::array<int, 6> kFatal = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGQUIT};

// Everything the handlers touch. Signal handlers can reach no object, so this
// is static; it is only ever written before the handlers are installed or
// through sig_atomic_t flags.
struct RelayState {
  // Holds the signal's number, 0 for none; the flags below are just 0 or 1.
  volatile std::sig_atomic_t termination = 0;
  volatile std::sig_atomic_t resized = 0;
  volatile std::sig_atomic_t stopRequested = 0;
  volatile std::sig_atomic_t continued = 0;
  volatile std::sig_atomic_t terminalArmed = 0;
  volatile std::sig_atomic_t stderrArmed = 0;
  int wakeRead = -1;
  int wakeWrite = -1;
  int terminalFd = -1;
  termios savedTermios{};
  char reset[128] = {};
  std::size_t resetLength = 0;
  int heldFd = -1;
  int realStderrFd = -1;
  // Filled and read back in one order: slots 0 to 2 for kTermination, 3 for SIGWINCH, 4 to 9 for
  // kFatal.
  struct sigaction previous[kTermination.size() + 1 + kFatal.size()] = {};
  struct sigaction previousStop {};
  struct sigaction previousContinue {};
  bool stopIgnored = false;
  bool installed = false;
};

RelayState& State() {
  static RelayState state;
  return state;
}

// The interrupted code may be about to read errno, so it is kept. A full pipe makes the
// non-blocking write fail, which is harmless: the bytes already there wake the poll.
void Wake() {
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] ssize_t n = write(State().wakeWrite, &byte, 1);
  errno = saved;
}

void OnTermination(int sig) {
  // The first signal wins: SIGTERM followed by SIGHUP still reports SIGTERM.
  if (State().termination == 0) State().termination = sig;
  Wake();
}

void OnResize(int) {
  State().resized = 1;
  Wake();
}

void OnStop(int) {
  State().stopRequested = 1;
  Wake();
}

void OnContinue(int) {
  State().continued = 1;
  Wake();
}

// Async-signal-safe calls only.
void OnFatal(int sig) {
  RelayState& s = State();
  if (s.terminalArmed) {
    WriteAll(s.terminalFd, std::string_view(s.reset, s.resetLength));
    tcsetattr(s.terminalFd, TCSANOW, &s.savedTermios);
  }
  if (s.stderrArmed) {
    // Stderr must point at its real target before the copy below, which replays the held output
    // from its start.
    dup2(s.realStderrFd, STDERR_FILENO);
    if (lseek(s.heldFd, 0, SEEK_SET) == 0) {
      char buffer[512];
      ssize_t n;
      while ((n = read(s.heldFd, buffer, sizeof buffer)) > 0) {
        WriteAll(STDERR_FILENO, std::string_view(buffer, static_cast<std::size_t>(n)));
      }
    }
  }
  // The handler was installed with SA_RESETHAND: this dies of the signal.
  raise(sig);
}

void Install(int sig, void (*handler)(int), int flags, struct sigaction* previous) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(sig, &action, previous);
}

}  // namespace

SignalRelay::SignalRelay() {
  RelayState& s = State();
  int fds[2];
  if (pipe(fds) == 0) {
    for (int fd : fds) {
      // Non-blocking at both ends: Drain's loop can end on an empty pipe, and a handler cannot
      // hang on a full one.
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
      fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    s.wakeRead = fds[0];
    s.wakeWrite = fds[1];
  }
  s.termination = 0;
  s.resized = 0;
  s.stopRequested = 0;
  s.continued = 0;
  std::size_t k = 0;
  // No SA_RESTART here: a blocked read fails with EINTR instead of resuming.
  for (int sig : kTermination) Install(sig, OnTermination, 0, &s.previous[k++]);
  Install(SIGWINCH, OnResize, SA_RESTART, &s.previous[k++]);
  // SA_NODEFER lets the raise inside OnFatal take effect at once, not after the handler returns.
  for (int sig : kFatal) Install(sig, OnFatal, SA_RESETHAND | SA_NODEFER, &s.previous[k++]);
  // A SIGTSTP ignored by whoever started the program stays ignored: the
  // program is not to stop.
  sigaction(SIGTSTP, nullptr, &s.previousStop);
  s.stopIgnored = s.previousStop.sa_handler == SIG_IGN;
  if (!s.stopIgnored) Install(SIGTSTP, OnStop, SA_RESTART, nullptr);
  Install(SIGCONT, OnContinue, SA_RESTART, &s.previousContinue);
  s.installed = true;
}

SignalRelay::~SignalRelay() {
  RelayState& s = State();
  std::size_t k = 0;
  // The old actions return before the pipe closes, so no handler writes to a closed descriptor.
  for (int sig : kTermination) sigaction(sig, &s.previous[k++], nullptr);
  sigaction(SIGWINCH, &s.previous[k++], nullptr);
  for (int sig : kFatal) sigaction(sig, &s.previous[k++], nullptr);
  if (!s.stopIgnored) sigaction(SIGTSTP, &s.previousStop, nullptr);
  sigaction(SIGCONT, &s.previousContinue, nullptr);
  s.installed = false;
  s.termination = 0;
  s.resized = 0;
  s.stopRequested = 0;
  s.continued = 0;
  if (s.wakeRead >= 0) close(s.wakeRead);
  if (s.wakeWrite >= 0) close(s.wakeWrite);
  s.wakeRead = s.wakeWrite = -1;
}

int SignalRelay::WakeFd() { return State().installed ? State().wakeRead : -1; }

void SignalRelay::Drain() {
  char buffer[64];
  if (State().wakeRead < 0) return;
  // Callers drain before they read the flags: a signal landing in between leaves its byte for the
  // next poll.
  while (read(State().wakeRead, buffer, sizeof buffer) > 0) {
  }
}

int SignalRelay::Termination() { return State().termination; }

bool SignalRelay::TakeResize() {
  if (!State().resized) return false;
  // Cleared before the caller acts, so a resize during that work is seen next time.
  State().resized = 0;
  return true;
}

bool SignalRelay::TakeStopRequest() {
  if (!State().stopRequested) return false;
  State().stopRequested = 0;
  return true;
}

bool SignalRelay::TakeContinued() {
  if (!State().continued) return false;
  State().continued = 0;
  return true;
}

bool SignalRelay::CanStop() { return State().installed && !State().stopIgnored; }

void SignalRelay::StopProcessGroup() {
  if (!CanStop()) return;
  Install(SIGTSTP, SIG_DFL, 0, nullptr);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigset_t mask;
  // While blocked, SIGTSTP would only stay pending and the process would run on.
  pthread_sigmask(SIG_UNBLOCK, &stop, &mask);
  // Delivered to this process before kill returns: it stands here until
  // continued.
  kill(0, SIGTSTP);
  pthread_sigmask(SIG_SETMASK, &mask, nullptr);
  Install(SIGTSTP, OnStop, SA_RESTART, nullptr);
}

void SignalRelay::ArmTerminalRestore(int fd, const termios& saved, std::string_view resetBytes) {
  RelayState& s = State();
  // Disarmed while the fields change, so a fatal signal midway does not use a half-written record.
  s.terminalArmed = 0;
  s.terminalFd = fd;
  s.savedTermios = saved;
  // Bytes past the buffer are dropped: of 140, the first 128 are kept.
  s.resetLength = std::min(resetBytes.size(), sizeof s.reset);
  std::memcpy(s.reset, resetBytes.data(), s.resetLength);
  s.terminalArmed = 1;
}

void SignalRelay::DisarmTerminalRestore() { State().terminalArmed = 0; }

void SignalRelay::ArmHeldStderr(int heldFd, int realFd) {
  RelayState& s = State();
  s.stderrArmed = 0;
  s.heldFd = heldFd;
  s.realStderrFd = realFd;
  s.stderrArmed = 1;
}

void SignalRelay::DisarmHeldStderr() { State().stderrArmed = 0; }

}  // namespace vantrel
