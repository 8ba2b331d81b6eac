/*
 * Forks a child to run a function and gathers what it writes to a pipe until end of file, an error
 * or the deadline. Poll and Wait both read through Collect, which calls Finish when the task ends;
 * Finish reaps the child and sets over_, which stops further reading.
 */
#include "printers/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

namespace vantrel {
namespace {

void ResetSignals() {
  for (int sig = 1; sig < NSIG; ++sig) signal(sig, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
}

}  // namespace

ChildTask::ChildTask(double seconds, const std::function<void(int out)>& work)
    : deadline_(std::chrono::steady_clock::now() +
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(std::max(seconds, 0.0)))) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    over_ = true;
    return;
  }
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ < 0) {
    close(fds[0]);
    close(fds[1]);
    over_ = true;
    return;
  }
  if (pid_ == 0) {
    // A program killed outright takes its children with it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // A parent that died before prctl took effect sends no death signal; the changed parent id
    // reveals it.
    if (getppid() != parent) _exit(1);
    ResetSignals();
    close(fds[0]);
    work(fds[1]);
    _exit(0);
  }
  // While the parent held this write end, read would never report end of file.
  close(fds[1]);
  fd_ = fds[0];
}

ChildTask::~ChildTask() {
  if (!over_) Finish(false);
}

double ChildTask::SecondsLeft() const {
  return std::chrono::duration<double>(deadline_ - std::chrono::steady_clock::now()).count();
}

bool ChildTask::Poll() {
  if (!over_) Collect(0);
  return over_;
}

// Rounding up turns 0.0004 s left into a 1 ms poll; 0 would spin until the deadline.
const ChildRun& ChildTask::Wait() {
  while (!over_) Collect(static_cast<int>(std::ceil(std::max(SecondsLeft(), 0.0) * 1000)));
  return run_;
}

void ChildTask::Collect(int timeoutMs) {
  char buffer[4096];
  for (;;) {
    // Checked on every pass, so a child that writes without pause is still stopped.
    if (SecondsLeft() <= 0) return Finish(false);
    pollfd p{fd_, POLLIN, 0};
    const int n = poll(&p, 1, timeoutMs);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) return;
    if (n < 0) return Finish(false);
    const ssize_t got = read(fd_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    // The child closed its end: it is leaving.
    if (got <= 0) return Finish(got == 0);
    run_.output.append(buffer, static_cast<std::size_t>(got));
    timeoutMs = 0;
  }
}

void ChildTask::Finish(bool ended) {
  close(fd_);
  fd_ = -1;
  over_ = true;
  if (!ended) kill(pid_, SIGKILL);
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  // A crash also closes the pipe, so end of file alone does not count as finished.
  run_.finished = ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

ChildRun RunInChild(double seconds, const std::function<void(int out)>& work) {
  ChildTask task(seconds, work);
  return task.Wait();
}

}  // namespace vantrel
