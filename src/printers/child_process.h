#pragma once
// Work done in a child process under a time limit, for library calls that
// cannot be trusted to give up by themselves (libcups waits again and again
// on a spooler that takes a connection and never answers).

#include <functional>
#include <string>

namespace vantrel {

struct ChildRun {
  bool finished = false;  // the child ended by itself within the limit
  std::string output;     // what it wrote until it ended or was stopped
};

// Runs `work` in a child process that gets the write end of a pipe, and
// collects what it writes there. A child still running after `seconds` is
// killed. The child starts with every signal at its default action, so
// nothing of the parent's handlers (the terminal host's) runs in it, and
// leaves with _exit.
ChildRun RunInChild(double seconds, const std::function<void(int out)>& work);

}  // namespace vantrel
