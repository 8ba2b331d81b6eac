// A small program on the real terminal for the end-to-end tests: the shaded
// background, an exploding window with code page 437 glyphs, colours and a
// blinking text; every key is shown as its codes, Esc ends it. The key !
// writes a line to stderr, which must only show once the program has ended;
// M uses up the program's memory, T throws where no exception may leave.

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "screen/direct_video.h"
#include "screen/machine.h"
#include "screen/windows.h"
#include "terminal/terminal_host.h"

namespace {

using vantrel::FastPrint;
using vantrel::Key;
using vantrel::Machine;

std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

[[nodiscard]] vantrel::WindowScope DrawDemo(Machine& m) {
  FastPrint(m, 1, 1, 0x17, std::string(vantrel::kRows * vantrel::kColumns, '\xB0'));
  FastPrint(m, 1, 23, 0x30, " Screen demo: press keys, Esc ends ");
  vantrel::WindowScope window =
      vantrel::OpenWindow(m, vantrel::Rect::Sized(5, 10, 8, 40), {.attribute = 0x4E});
  FastPrint(m, 6, 12, 0x4E, "Glyphs: \x01 \x03 \x18 \x19 \x7F");
  FastPrint(m, 7, 12, 0x4E, "\xC9\xCD\xCD\xBB \xDA\xC4\xC4\xBF \xB0\xB1\xB2\xDB");
  FastPrint(m, 8, 12, 0x4E, "\xC8\xCD\xCD\xBC \xC0\xC4\xC4\xD9");
  FastPrint(m, 10, 12, 0xCE, "Blinking text");
  FastPrint(m, 11, 12, 0x1F, "Bright white on blue");
  // Every byte of the code page, 32 to a row.
  for (int row = 0; row < 8; ++row) {
    std::string line;
    for (int c = 0; c < 32; ++c) line += static_cast<char>(row * 32 + c);
    FastPrint(m, 15 + row, 24, 0x07, line);
  }
  return window;
}

void ShowKey(Machine& m, int count, Key key) {
  std::string text = "Key #" + std::to_string(count) + ": ";
  text += key.Extended() ? "0 " + std::to_string(key.scan) : std::to_string(key.ch);
  FastPrint(m, 24, 3, 0x1F, Padded(text, 20));
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// Blocks held for good, so that memory is still short while the program
// gives the terminal back and says why it stopped.
std::vector<std::unique_ptr<char[]>>& Held() {
  static auto* held = new std::vector<std::unique_ptr<char[]>>;
  return *held;
}

// Limits the address space to what the process has now and 64 MB more, then
// takes 1 MB blocks until there is none left: std::bad_alloc. The sanitizer
// reserves its memory up front and ends the process where an allocation
// fails rather than throw, so under it the exception is thrown as such.
[[noreturn]] void UseUpMemory() {
  if (kAddressSanitizer) throw std::bad_alloc();
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  statm >> pages;
  const auto bytes = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
  rlimit limit{};
  getrlimit(RLIMIT_AS, &limit);
  limit.rlim_cur = bytes + (rlim_t{64} << 20);
  setrlimit(RLIMIT_AS, &limit);
  Held().reserve(1024);
  for (;;) Held().emplace_back(new char[std::size_t{1} << 20]);
}

void Throw() { throw std::runtime_error("not to be caught"); }
// NOLINTNEXTLINE(bugprone-exception-escape): std::terminate is what T is for
void ThrowWhereNoneMayLeave() noexcept { Throw(); }

}  // namespace

int main() {
  return vantrel::RunInTerminal(
      [](vantrel::Platform& platform) {
        Machine m(platform);
        const vantrel::WindowScope window = DrawDemo(m);
        for (int count = 1;; ++count) {
          const Key key = platform.WaitKey();
          if (key == Key::Char(27)) return 0;
          if (key == Key::Char('!')) std::fprintf(stderr, "screen demo: a line on stderr\n");
          if (key == Key::Char('M')) UseUpMemory();
          if (key == Key::Char('T')) ThrowWhereNoneMayLeave();
          ShowKey(m, count, key);
        }
      },
      nullptr, {.mouse = true});
}
