// The handles that give back what the terminal host took of the terminal.

#include "terminal/terminal_handles.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "testing/pty_capture.h"

namespace vantrel {
namespace {

TEST(StreamOnCopy, ClosingTheStreamLeavesTheDescriptorOpen) {
  PtyCapture pty{80, 25};
  int copy = -1;
  {
    const StdioStream stream = StreamOnCopy(pty.TerminalFd(), "w");
    ASSERT_TRUE(stream);
    copy = fileno(stream.get());
    EXPECT_NE(copy, pty.TerminalFd());
    // A program the host starts must not inherit the copy.
    EXPECT_TRUE(fcntl(copy, F_GETFD) & FD_CLOEXEC);
  }
  EXPECT_EQ(fcntl(copy, F_GETFD), -1) << "the copy is closed with its stream";
  EXPECT_NE(fcntl(pty.TerminalFd(), F_GETFD), -1);
  EXPECT_EQ(write(pty.TerminalFd(), "x", 1), 1);
  EXPECT_EQ(pty.Take(), "x");
}

// The lowest free descriptor, found by duplicating `openFd`.
int LowestFreeDescriptor(int openFd) {
  const int fd = dup(openFd);
  if (fd >= 0) close(fd);
  return fd;
}

TEST(StreamOnCopy, NoStreamLeavesNoCopyBehind) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const int lowestFree = LowestFreeDescriptor(fds[1]);
  // The copy is made, but a write-only descriptor takes no stream for reading.
  EXPECT_FALSE(StreamOnCopy(fds[1], "r"));
  EXPECT_EQ(LowestFreeDescriptor(fds[1]), lowestFree) << "the copy is left open";
  close(fds[0]);
  close(fds[1]);
  EXPECT_FALSE(StreamOnCopy(fds[0], "r")) << "a closed descriptor";
}

TEST(SavedTerminalSettings, NoSettingsWithoutATerminal) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  EXPECT_FALSE(SavedTerminalSettings(fds[0]).Saved());
  close(fds[0]);
  close(fds[1]);
}

// Until asked, it puts nothing back: a tcsetattr would stop a program in the
// background, and there is nothing to undo yet.
TEST(SavedTerminalSettings, PutsTheSettingsBackOnlyOnceAsked) {
  PtyCapture pty{80, 25};
  const int fd = pty.TerminalFd();
  termios original{};
  ASSERT_EQ(tcgetattr(fd, &original), 0);
  ASSERT_TRUE(original.c_lflag & ECHO);
  termios quiet = original;
  quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON);

  termios now{};
  {
    const SavedTerminalSettings saved(fd);
    ASSERT_TRUE(saved.Saved());
    EXPECT_EQ(saved.Settings().c_lflag, original.c_lflag);
    ASSERT_EQ(tcsetattr(fd, TCSANOW, &quiet), 0);
  }
  ASSERT_EQ(tcgetattr(fd, &now), 0);
  EXPECT_EQ(now.c_lflag, quiet.c_lflag) << "put back without being asked";

  ASSERT_EQ(tcsetattr(fd, TCSANOW, &original), 0);
  {
    SavedTerminalSettings saved(fd);
    ASSERT_TRUE(saved.Saved());
    ASSERT_EQ(tcsetattr(fd, TCSANOW, &quiet), 0);
    saved.RestoreOnDestruction();
  }
  ASSERT_EQ(tcgetattr(fd, &now), 0);
  EXPECT_EQ(now.c_lflag, original.c_lflag);
}

}  // namespace
}  // namespace vantrel
