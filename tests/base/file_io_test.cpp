#include "base/file_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <streambuf>
#include <thread>

namespace vantrel {
namespace {

namespace fs = std::filesystem;

class Folder : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        fs::temp_directory_path() / ("vantrel-file-io-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::size_t Entries() const {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }
  fs::path dir_;
};

TEST_F(Folder, ReadWholeFileReadsRegularFilesOnly) {
  std::ofstream(dir_ / "a.txt", std::ios::binary) << std::string("x\0y", 3);
  fs::create_directory(dir_ / "folder");
  EXPECT_EQ(ReadWholeFile(dir_ / "a.txt"), std::string("x\0y", 3));
  EXPECT_EQ(ReadWholeFile(dir_ / "folder"), std::nullopt);
  EXPECT_EQ(ReadWholeFile(dir_ / "none"), std::nullopt);
  EXPECT_EQ(ReadWholeFile("/dev/null"), std::nullopt);
}

// A stream that never ends, as a file that keeps growing reads.
class EndlessBuf : public std::streambuf {
 public:
  std::size_t served = 0;

 protected:
  int_type underflow() override {
    setg(block_, block_, block_ + sizeof block_);
    served += sizeof block_;
    return traits_type::to_int_type('9');
  }

 private:
  char block_[4096] = {};
};

TEST(ReadAtMost, ReadsUpToOneBytePastTheLimit) {
  struct Case {
    std::size_t length, limit, read;
  };
  for (const Case c :
       {Case{0, 0, 0}, Case{5, 0, 1}, Case{5, 5, 5}, Case{6, 5, 6}, Case{200000, 5, 6},
        Case{200000, 70000, 70001}, Case{200000, 300000, 200000}}) {
    std::istringstream in(std::string(c.length, 'x'));
    const auto bytes = ReadAtMost(in, c.limit);
    ASSERT_TRUE(bytes) << c.length << " " << c.limit;
    EXPECT_EQ(bytes->size(), c.read) << c.length << " " << c.limit;
  }
  EndlessBuf endless;
  std::istream in(&endless);
  const auto bytes = ReadAtMost(in, 100000);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->size(), 100001u);
  EXPECT_LE(endless.served, 100001u + 2 * 65536);
}

TEST_F(Folder, WriteFileAtomicallyReplacesTheLinkNotWhatItPointsTo) {
  std::ofstream(dir_ / "victim") << "keep";
  fs::create_symlink(dir_ / "victim", dir_ / "out.csv");
  WriteFileAtomically(dir_ / "out.csv", "new");
  EXPECT_FALSE(fs::is_symlink(dir_ / "out.csv"));
  EXPECT_EQ(ReadWholeFile(dir_ / "out.csv"), "new");
  EXPECT_EQ(ReadWholeFile(dir_ / "victim"), "keep");
  EXPECT_EQ(Entries(), 2u);
}

// "-o /dev/null" once left a regular file in place of the device.
TEST_F(Folder, WriteFileAtomicallyWritesIntoAPipeOrDeviceInsteadOfReplacingIt) {
  const fs::path fifo = dir_ / "pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The reading end open first: the write does not wait for a reader.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  WriteFileAtomically(fifo, "rows");
  char buffer[16] = {};
  const ssize_t n = read(reader, buffer, sizeof buffer);
  close(reader);
  const std::string received(buffer, static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
  EXPECT_EQ(received, "rows");
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(Folder, PendingFileLeavesNothingUnlessCommitted) {
  {
    PendingFile abandoned(dir_ / "a.dat", "bytes");
    EXPECT_EQ(abandoned.Path().parent_path(), dir_);
    EXPECT_EQ(ReadWholeFile(abandoned.Path()), "bytes");
    EXPECT_FALSE(fs::exists(dir_ / "a.dat"));
  }
  EXPECT_EQ(Entries(), 0u);
  EXPECT_THROW(PendingFile(dir_ / "missing" / "a.dat", "x"), std::runtime_error);
  EXPECT_EQ(Entries(), 0u);
}

std::atomic<int> interruptions{0};
void CountInterruption(int) { ++interruptions; }

// A signal handler without SA_RESTART makes a write() that blocks before
// taking a byte fail with EINTR; the rest must still be written. The first
// signal of each pair ends a write that took part of the bytes, the second
// one interrupts the next write at once, as the pipe is still full.
TEST(WriteAll, GoesOnAfterInterruptedWrites) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  struct sigaction action {
  }, previous{};
  action.sa_handler = CountInterruption;
  sigemptyset(&action.sa_mask);
  sigaction(SIGUSR1, &action, &previous);

  const std::string bytes(1 << 20, 'v');
  std::atomic<bool> done{false};
  bool written = false;
  std::thread writer([&] {
    written = WriteAll(fds[1], bytes);
    close(fds[1]);  // the reader sees the end, however the write ended
    done = true;
  });
  std::string received;
  char buffer[8192];
  while (!done || received.size() < bytes.size()) {
    for (int i = 0; i < 2 && !done; ++i) {
      pthread_kill(writer.native_handle(), SIGUSR1);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    received.append(buffer, static_cast<std::size_t>(n));
  }
  writer.join();
  sigaction(SIGUSR1, &previous, nullptr);
  close(fds[0]);
  EXPECT_TRUE(written);
  EXPECT_EQ(received.size(), bytes.size());
  EXPECT_GT(interruptions.load(), 0);
}

}  // namespace
}  // namespace vantrel
