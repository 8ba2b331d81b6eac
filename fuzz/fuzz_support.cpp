#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

namespace vantrel::fuzz {
namespace fs = std::filesystem;
namespace {

fs::path MakeScratchDir() {
  std::vector<fs::path> bases;
  if (const char* tmp = std::getenv("TMPDIR"); tmp != nullptr && *tmp != '\0')
    bases.emplace_back(tmp);
  if (::access("/dev/shm", W_OK) == 0) bases.emplace_back("/dev/shm");
  bases.emplace_back("/tmp");
  for (const fs::path& base : bases) {
    std::string pattern = (base / "vantrel-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) return pattern;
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
