/*
 * Cuts a fuzzer's input into parts, writes them out as files and provides the scratch folder they
 * go into, named after the process id. The first call of ScratchDir sweeps folders whose process
 * has ended and creates a new one; later calls return the same path. The views from Bytes and
 * SplitInput point into the caller's buffer, so they must not outlive it.
 */
#include "fuzz_support.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace vantrel::fuzz {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kScratchPrefix = "vantrel-fuzz-";

// Folders of earlier runs whose process is gone: libFuzzer ends some runs
// with _Exit, which skips the removal at exit.
void RemoveStaleScratchDirs(const fs::path& base) {
  std::error_code ec;
  for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(kScratchPrefix)) continue;
    const std::string pid = name.substr(kScratchPrefix.size());
    // At most nine digits keep std::stoi within int: 999999999 fits, while a longer run could make
    // it throw.
    if (pid.empty() || pid.size() > 9 || pid.find_first_not_of("0123456789") != std::string::npos)
      continue;
    // Signal 0 only asks whether the process exists.
    std::error_code ignored;
    // A live process of another user fails with EPERM instead, so its folder stays.
    if (::kill(static_cast<pid_t>(std::stoi(pid)), 0) != 0 && errno == ESRCH)
      fs::remove_all(it->path(), ignored);
  }
}

fs::path MakeScratchDir() {
  std::vector<fs::path> bases;
  if (const char* tmp = std::getenv("TMPDIR"); tmp != nullptr && *tmp != '\0')
    bases.emplace_back(tmp);
  if (::access("/dev/shm", W_OK) == 0) bases.emplace_back("/dev/shm");
  bases.emplace_back("/tmp");
  for (const fs::path& base : bases) {
    RemoveStaleScratchDirs(base);
    fs::path dir = base / (std::string(kScratchPrefix) + std::to_string(::getpid()));
    std::error_code ec;
    // The sweep spares this name because its pid is alive again, so leftovers of an earlier
    // process with the same id are cleared here.
    fs::remove_all(dir, ec);
    if (fs::create_directory(dir, ec)) return dir;
  }
  Fail("cannot create a scratch folder");
}

void RemoveScratchDir() {
  std::error_code ec;
  fs::remove_all(ScratchDir(), ec);
}

}  // namespace

std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

std::vector<std::string_view> SplitInput(std::string_view input, std::string_view separator,
                                         std::size_t most) {
  std::vector<std::string_view> parts;
  // With `most` 3, "a|b|c|d" cut at "|" gives "a", "b" and "c|d". A `most` of 0 or 1 gives the
  // whole input as one part.
  while (parts.size() + 1 < most) {
    const std::size_t at = input.find(separator);
    if (at == std::string_view::npos) break;
    parts.push_back(input.substr(0, at));
    input.remove_prefix(at + separator.size());
  }
  parts.push_back(input);
  return parts;
}

const fs::path& ScratchDir() {
  static const fs::path dir = [] {
    fs::path made = MakeScratchDir();
    std::atexit(RemoveScratchDir);
    return made;
  }();
  return dir;
}

void WriteFile(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) Fail("cannot write a scratch file");
}

void Fail(const char* what) {
  std::fprintf(stderr, "fuzz target: %s\n", what);
  std::abort();
}

}  // namespace vantrel::fuzz
