#pragma once
// A temporary folder holding a database filled to the tables' capacities,
// written once per benchmark program and removed at its end.

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "capacity.h"

namespace vantrel::bench {

class CapacityFolder {
 public:
  CapacityFolder() {
    std::random_device device;
    path_ = std::filesystem::temp_directory_path() / ("vantrel-bench-" + std::to_string(device()));
    rookdb::WriteCapacityDatabase(path_);
  }
  ~CapacityFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  CapacityFolder(const CapacityFolder&) = delete;
  CapacityFolder& operator=(const CapacityFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline const CapacityFolder& Folder() {
  static const CapacityFolder folder;
  return folder;
}

}  // namespace vantrel::bench
