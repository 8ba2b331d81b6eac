#pragma once
// Another process that holds a folder's lock, as a second program would.

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <variant>

#include "cardfile/database_journal.h"

namespace vantrel::test {

// Another process that holds a folder's lock until it is released.
class LockHolder {
 public:
  LockHolder(const std::filesystem::path& dir, LockKind kind) {
    if (pipe(ready_) != 0 || pipe(release_) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      const auto lock = FolderLock::Acquire(dir, kind, {});
      char c = std::holds_alternative<FolderLock>(lock) ? 'y' : 'n';
      (void)!write(ready_[1], &c, 1);
      (void)!read(release_[0], &c, 1);
      _exit(0);
    }
    char c = 0;
    held_ = read(ready_[0], &c, 1) == 1 && c == 'y';
  }
  ~LockHolder() { Release(); }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;
  bool Held() const { return held_; }
  void Release() {
    if (pid_ <= 0) return;
    const char c = 'x';
    (void)!write(release_[1], &c, 1);
    waitpid(pid_, nullptr, 0);
    for (const int fd : {ready_[0], ready_[1], release_[0], release_[1]}) close(fd);
    pid_ = -1;
  }

 private:
  int ready_[2] = {-1, -1};
  int release_[2] = {-1, -1};
  pid_t pid_ = -1;
  bool held_ = false;
};

}  // namespace vantrel::test
