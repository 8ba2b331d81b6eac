#include "base/standard_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "base/file_io.h"
#include "base/file_lookup.h"

namespace vantrel {

void HoldStandardDescriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free number, which is fd: the ones below it are open.
    const int held = open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    if (held >= 0 && held != fd) {
      dup2(held, fd);
      close(held);
    }
  }
}

DescriptorOutput::Buffer::Buffer(int fd) : fd_(fd) {
  setp(bytes_.data(), bytes_.data() + bytes_.size());
}

bool DescriptorOutput::Buffer::Drain() {
  const std::string_view pending(pbase(), static_cast<std::size_t>(pptr() - pbase()));
  setp(bytes_.data(), bytes_.data() + bytes_.size());
  if (error_ != 0) return false;
  errno = 0;
  if (!WriteAll(fd_, pending)) {
    // write() returning 0 sets no errno; a full device is the likely cause.
    SetError(errno != 0 ? errno : ENOSPC);
    return false;
  }
  return true;
}

DescriptorOutput::Buffer::int_type DescriptorOutput::Buffer::overflow(int_type c) {
  if (!Drain()) return traits_type::eof();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

int DescriptorOutput::Buffer::sync() { return Drain() ? 0 : -1; }

DescriptorOutput::DescriptorOutput(int fd) : std::ostream(nullptr), fd_(fd), buffer_(fd) {
  rdbuf(&buffer_);
}

std::optional<std::string> DescriptorOutput::Close() {
  flush();
  if (close(fd_) != 0) buffer_.SetError(errno);
  if (buffer_.Error() != 0) return ReasonText(buffer_.Error());
  // The stream failed without a write failing (a failed insertion).
  if (fail()) return std::string("a write failed");
  return std::nullopt;
}

}  // namespace vantrel
