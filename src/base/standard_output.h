#pragma once
// The standard descriptors, and output whose failure is not lost: a write
// that fails, on a full disk or a closed descriptor, is remembered with its
// reason so that the program can say so once and end with an error.

#include <array>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>

namespace vantrel {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, the wrong
// way round (stdin for writing, stdout and stderr for reading), so that using
// it fails as on the closed descriptor while no file the program opens can
// take its number and receive its output. Call first thing in main.
void HoldStandardDescriptors();

// A stream that writes to a descriptor through a buffer of its own and keeps
// the reason of the first write that failed; writes after it are dropped.
class DescriptorOutput : public std::ostream {
 public:
  explicit DescriptorOutput(int fd);
  DescriptorOutput(const DescriptorOutput&) = delete;
  DescriptorOutput& operator=(const DescriptorOutput&) = delete;

  // Writes what is buffered and closes the descriptor, which a failing
  // close also reports; why a write or the close failed, nothing when all
  // went well. Call once, at the end.
  std::optional<std::string> Close();

 private:
  class Buffer : public std::streambuf {
   public:
    explicit Buffer(int fd);
    int Error() const { return error_; }
    void SetError(int error) {
      if (error_ == 0) error_ = error;
    }

   protected:
    int_type overflow(int_type c) override;
    int sync() override;

   private:
    bool Drain();

    int fd_;
    int error_ = 0;
    std::array<char, 8192> bytes_{};
  };

  int fd_;
  Buffer buffer_;
};

}  // namespace vantrel
