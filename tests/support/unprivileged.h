#pragma once
// Running part of a test as a user that file permissions bind, so that the
// cases of a folder or file one may not read run under root too.

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

namespace vantrel::test {

// Runs `body` in a child process: as the caller where it is not root, else
// as the user "nobody", who is then given `owned` and all in it. Returns what
// `body` returns, or "the child failed" when it could not run it to the end.
inline std::string RunUnprivileged(const std::filesystem::path& owned,
                                   const std::function<std::string()>& body) {
  uid_t uid = 65534;
  gid_t gid = 65534;
  if (const passwd* nobody = getpwnam("nobody")) {
    uid = nobody->pw_uid;
    gid = nobody->pw_gid;
  }
  const bool root = geteuid() == 0;
  if (root) {
    std::error_code ec;
    (void)!lchown(owned.c_str(), uid, gid);
    for (std::filesystem::recursive_directory_iterator it(owned, ec), end; !ec && it != end;
         it.increment(ec))
      (void)!lchown(it->path().c_str(), uid, gid);
  }
  int fds[2];
  if (pipe(fds) != 0) return "the child failed";
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    if (root && (setgid(gid) != 0 || setuid(uid) != 0)) _exit(2);
    const std::string text = body();
    std::size_t done = 0;
    while (done < text.size()) {
      const ssize_t n = write(fds[1], text.data() + done, text.size() - done);
      if (n <= 0) _exit(2);
      done += static_cast<std::size_t>(n);
    }
    _exit(0);
  }
  close(fds[1]);
  std::string text;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
    text.append(buffer, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child failed";
  return text;
}

}  // namespace vantrel::test
