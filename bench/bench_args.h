#pragma once
// The arguments of the benchmarks that run the program on card databases:
// --rows asks for tab-separated rows (what, figure, how) for
// scripts/bench.sh; the others are the databases' folders, by default the
// build's sample database beside the benchmark's own folder.

#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

namespace vantrel::bench {

struct BenchArgs {
  bool rows = false;
  std::vector<std::filesystem::path> folders;
};

inline BenchArgs ParseBenchArgs(int argc, char** argv) {
  BenchArgs args;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--rows") {
      args.rows = true;
    } else {
      args.folders.emplace_back(argv[i]);
    }
  }
  if (args.folders.empty()) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    args.folders.push_back(ec ? std::filesystem::path("sample")
                              : self.parent_path().parent_path() / "sample");
  }
  return args;
}

}  // namespace vantrel::bench
