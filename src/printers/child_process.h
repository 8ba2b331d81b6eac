#pragma once
// Work done in a child process under a time limit, for library calls that
// cannot be trusted to give up by themselves (libcups waits again and again
// on a spooler that takes a connection and never answers).

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>

namespace vantrel {

struct ChildRun {
  bool finished = false;  // the child ended by itself within the limit
  std::string output;     // what it wrote until it ended or was stopped
};

// Runs `work` in a child process that gets the write end of a pipe, and
// collects what it writes there, without the program having to wait for it:
// the program looks in whenever it likes. A child still running after
// `seconds`, or when the task is dropped, is killed. The child starts with
// every signal at its default action, so nothing of the parent's handlers
// (the terminal host's) runs in it, leaves with _exit, and is killed when
// the program ends, however that happens.
class ChildTask {
 public:
  ChildTask(double seconds, const std::function<void(int out)>& work);
  ~ChildTask();
  ChildTask(const ChildTask&) = delete;
  ChildTask& operator=(const ChildTask&) = delete;

  // Readable when the child has written something or has ended; -1 once the
  // task is over.
  int Fd() const { return fd_; }
  // Takes what the child has written, never waiting; true once the task is
  // over: the child ended, or was stopped at the time limit.
  bool Poll();
  // Waits until the task is over.
  const ChildRun& Wait();
  // What the child wrote so far; `finished` once it is over.
  const ChildRun& Run() const { return run_; }

 private:
  // Reads what arrives within `timeoutMs`, then what else is there at once.
  void Collect(int timeoutMs);
  // Stops the child unless it `ended` by itself, and reaps it.
  void Finish(bool ended);
  double SecondsLeft() const;

  std::chrono::steady_clock::time_point deadline_;
  pid_t pid_ = -1;
  int fd_ = -1;
  bool over_ = false;
  ChildRun run_;
};

// ChildTask's work, waited for.
ChildRun RunInChild(double seconds, const std::function<void(int out)>& work);

}  // namespace vantrel
