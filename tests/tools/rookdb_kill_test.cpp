// The rookdb program itself killed with SIGKILL at random moments while it
// replaces a database: after the next rookdb run the folder holds one of the
// two databases whole, and nothing of the killed runs is left.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "cardfile/data_files.h"
#include "support/fixture_db.h"
#include "support/run_command.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

const std::string kRookdb = std::string(VANTREL_BINARY_DIR) + "/tools/rookdb/rookdb";

using FileBytes = std::array<std::string, 4>;

FileBytes ReadFiles(const fs::path& dir) {
  FileBytes bytes;
  for (std::size_t i = 0; i < kDataFiles.size(); ++i) bytes[i] = ReadBytes(dir / kDataFiles[i]);
  return bytes;
}

// A checklist of `players` players whose names start with `prefix`.
std::string Checklist(std::string_view prefix, int players) {
  std::string csv;
  for (int i = 0; i < players; ++i) {
    const std::string name = std::string(prefix) + std::to_string(1000 + i);
    csv += name + ",Al,Fleer," + std::to_string(1981 + i % 11) + "," + std::to_string(i + 1) + "\n";
    csv += name + ",Al,Topps," + std::to_string(1981 + i % 11) + "," + std::to_string(i + 1) + "\n";
  }
  return csv;
}

// Starts `rookdb build list dir` with its output thrown away.
pid_t StartBuild(const fs::path& list, const fs::path& dir) {
  const pid_t child = fork();
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execl(kRookdb.c_str(), "rookdb", "build", list.c_str(), dir.c_str(), nullptr);
    _exit(127);
  }
  return child;
}

int Wait(pid_t child) {
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

TEST(RookdbKilled, AtRandomMomentsTheNextRunFindsOneWholeDatabase) {
  TempDir dir;
  const fs::path lists[] = {dir / "a.csv", dir / "b.csv"};
  WriteBytes(lists[0], Checklist("Abel", 150));
  WriteBytes(lists[1], Checklist("Zorn", 100));
  const fs::path db = dir / "db";
  FileBytes whole[2];
  // Each list built whole once, timed, so the kills fall within a build.
  std::chrono::steady_clock::duration longest{};
  for (int i : {1, 0}) {
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(Wait(StartBuild(lists[i], db)), 0);
    longest = std::max(longest, std::chrono::steady_clock::now() - start);
    whole[i] = ReadFiles(db);
  }
  ASSERT_NE(whole[0], whole[1]);

  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<long> delay(
      0, std::chrono::duration_cast<std::chrono::microseconds>(longest).count() * 6 / 5);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  int runs = 0, killed = 0, completed = 0;
  for (; runs < 500 && std::chrono::steady_clock::now() < deadline; ++runs) {
    const FileBytes before = ReadFiles(db);
    const pid_t child = StartBuild(lists[runs % 2], db);
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    kill(child, SIGKILL);
    const int status = Wait(child);
    killed += WIFSIGNALED(status);

    const test::CommandResult check = test::RunCommand(kRookdb + " check " + db.string() + " 2>&1");
    EXPECT_EQ(check.status, 0) << "run " << runs << ": " << check.output;
    completed += check.output.find("completed the interrupted build") != std::string::npos;
    const FileBytes now = ReadFiles(db);
    EXPECT_TRUE(now == whole[0] || now == whole[1]) << "run " << runs << ": a mix";
    // A run killed before its journal changed nothing.
    if (now != before) {
      EXPECT_TRUE(now == whole[runs % 2]) << "run " << runs;
    }
    for (const auto& e : fs::directory_iterator(db)) {
      const std::string name = e.path().filename().string();
      EXPECT_TRUE(name != "ROOK.JNL" && name.front() != '.') << "run " << runs << ": " << name;
    }
    if (testing::Test::HasFailure()) break;
  }
  RecordProperty("runs", runs);
  RecordProperty("killed", killed);
  RecordProperty("completed", completed);
}

TEST(RookdbKilled, ByTheFileSizeLimitTheNextCheckRemovesWhatWasLeftAndSaysSo) {
  TempDir dir;
  WriteBytes(dir / "small.csv", Checklist("Abel", 2));
  WriteBytes(dir / "large.csv", Checklist("Zorn", 300));
  const fs::path db = dir / "db";
  ASSERT_EQ(Wait(StartBuild(dir / "small.csv", db)), 0);
  const FileBytes before = ReadFiles(db);
  // 300 players make some 27 KB of files: the build dies of SIGXFSZ in them.
  const test::CommandResult killed =
      test::RunCommand("ulimit -f 8; exec " + kRookdb + " build " + (dir / "large.csv").string() +
                       " " + db.string() + " 2>&1");
  EXPECT_EQ(killed.status, -1) << killed.output;  // ended by the signal
  EXPECT_EQ(ReadFiles(db), before);

  const test::CommandResult check = test::RunCommand(kRookdb + " check " + db.string() + " 2>&1");
  EXPECT_EQ(check.status, 0);
  // One line names the file it was writing, then the check's own line.
  const std::regex said("rookdb: removed what an interrupted build left in " + db.string() +
                        ": \\.ROOK\\.(IDX|DAT)\\.[0-9a-f]+\\.new\n"
                        "rookdb: [^\n]* is a valid database: 2 players[^\n]*\n");
  EXPECT_TRUE(std::regex_match(check.output, said)) << check.output;
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(db)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"CARDMFG.DAT", "ROOK.DAT", "ROOK.IDX", "YEAR.DAT"}));
}

}  // namespace
}  // namespace vantrel
