#pragma once
// Card databases for tests: built by rookdb's library from an inline
// checklist into a temporary directory that goes away with its owner.

#include <filesystem>
#include <string>
#include <string_view>

namespace vantrel::test {

// A fresh, empty directory under the system's temporary directory, removed
// with everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(TempDir&& other) noexcept;
  TempDir& operator=(TempDir&& other) noexcept;
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  operator const std::filesystem::path&() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Builds the checklist (CSV text, `last_name,first_name,set,year,card`, the
// header line optional) into a new TempDir. A checklist that does not build
// is a test failure: it is reported with its problems and std::runtime_error
// is thrown.
TempDir BuildFixtureDb(std::string_view checklistCsv);

// Writes `bytes` to `path` as they are (for HELP.TXT, broken files, ...).
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);
// The whole file, or empty when it cannot be read.
std::string ReadBytes(const std::filesystem::path& path);

}  // namespace vantrel::test
