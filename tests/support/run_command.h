#pragma once
// A shell command run by a test: what it printed and how it ended.

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace vantrel::test {

struct CommandResult {
  std::string output;  // its standard output
  int status = -1;     // its exit status; -1 when it did not exit
};

inline CommandResult RunCommand(const std::string& command) {
  CommandResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
  const int raw = pclose(pipe);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return result;
}

}  // namespace vantrel::test
