#pragma once
// Shared by the fuzz targets: cutting one input into the several files a
// loader reads, a private scratch folder for loaders that only read files,
// and failing loudly when a loader breaks its own promise.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace vantrel::fuzz {

// The input as text.
std::string_view Bytes(const std::uint8_t* data, std::size_t size);

// The input cut at every `separator`, into at most `most` parts (the last
// part keeps any further separators). An input without one is one part.
std::vector<std::string_view> SplitInput(std::string_view input, std::string_view separator,
                                         std::size_t most);

// A folder of this process's own in TMPDIR, else on /dev/shm (files there
// never touch a disk), else in /tmp; removed at a normal exit, or by a later
// run once this process is gone.
const std::filesystem::path& ScratchDir();

// Replaces `path` with exactly `bytes`.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

// Ends the run as a crash that names what went wrong: the fuzzer keeps the
// input as a reproducer.
[[noreturn]] void Fail(const char* what);

}  // namespace vantrel::fuzz
