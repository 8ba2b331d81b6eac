// Whole-process wall-clock times of several commands, measured side by side:
// each round runs every command once, in turn, so a change of the machine's
// load falls on all of them alike. Prints one line a command: its median
// time in microseconds, then the command. The commands' output goes to
// /dev/null; a command that fails is said on stderr and ends the run with
// status 1.
//
//   process_times ROUNDS -- COMMAND [ARGS...] [-- COMMAND [ARGS...]]...

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// One run of `argv`, its wall time in microseconds; a negative time when it
// could not be started or did not exit with status 0.
double RunOnce(const std::vector<char*>& argv, int devNull) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, devNull, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, devNull, STDERR_FILENO);
  const auto start = Clock::now();
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
  }
  const auto end = Clock::now();
  if (!WIFEXITED(status)) return -1;
  // A look-up that finds nothing ends with 1; that is a result, not a fault.
  if (WEXITSTATUS(status) > 1) return -1;
  return std::chrono::duration<double, std::micro>(end - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || std::string_view(argv[2]) != "--") {
    std::fprintf(stderr, "usage: process_times ROUNDS -- COMMAND [ARGS...] [-- COMMAND ...]\n");
    return 2;
  }
  const int rounds = std::max(1, std::atoi(argv[1]));
  std::vector<std::vector<char*>> commands;
  for (int i = 2; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--") {
      commands.emplace_back();
      continue;
    }
    commands.back().push_back(argv[i]);
  }
  for (std::vector<char*>& command : commands) {
    if (command.empty()) {
      std::fprintf(stderr, "process_times: an empty command\n");
      return 2;
    }
    command.push_back(nullptr);
  }
  const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (devNull < 0) return 1;
  std::vector<std::vector<double>> times(commands.size());
  // One round unmeasured, so that every program and file is in the caches.
  for (int round = -1; round < rounds; ++round) {
    for (std::size_t i = 0; i < commands.size(); ++i) {
      const double us = RunOnce(commands[i], devNull);
      if (us < 0) {
        std::fprintf(stderr, "process_times: %s failed\n", commands[i][0]);
        return 1;
      }
      if (round >= 0) times[i].push_back(us);
    }
  }
  for (std::size_t i = 0; i < commands.size(); ++i) {
    std::string shown;
    for (char* const* a = commands[i].data(); *a != nullptr; ++a)
      shown += (shown.empty() ? "" : " ") + std::string(*a);
    std::printf("%.0f\t%s\n", Median(times[i]), shown.c_str());
  }
  return 0;
}
