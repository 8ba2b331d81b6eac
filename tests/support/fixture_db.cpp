/*
 * Gives a test a directory of its own and fills it with a built database or with given bytes. A
 * TempDir's path is its ownership: the object with a non-empty path removes the directory.
 * BuildFixtureDb returns that ownership to its caller, and when it throws instead, unwinding
 * removes the half-built folder.
 */
#include "support/fixture_db.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "base/file_io.h"
#include "database.h"
#include "database_files.h"

namespace vantrel::test {
namespace fs = std::filesystem;

TempDir::TempDir() {
  std::random_device device;
  const fs::path base = fs::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::ostringstream name;
    name << "vantrel-test-" << std::hex << device() << device();
    const fs::path candidate = base / name.str();
    std::error_code ec;
    // False means either an error or a name already there, so a directory that exists is not
    // adopted and another random name is tried.
    if (fs::create_directory(candidate, ec)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary directory in " + base.string());
}

TempDir::~TempDir() {
  if (path_.empty()) return;
  // With an error code remove_all reports failures there instead of throwing filesystem errors,
  // which would end the program from a destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

// A moved-from path has no specified value; clearing it keeps two objects from removing one
// directory.
TempDir::TempDir(TempDir&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }

TempDir& TempDir::operator=(TempDir&& other) noexcept {
  // Without this test a self-move would delete the directory it is meant to keep.
  if (this != &other) {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
    path_ = std::move(other.path_);
    other.path_.clear();
  }
  return *this;
}

TempDir BuildFixtureDb(std::string_view checklistCsv) {
  TempDir dir;
  const rookdb::BuildOutcome built = rookdb::BuildFromChecklist(checklistCsv, dir.path());
  if (!built.db) {
    std::string problems;
    for (const auto& e : built.errors) {
      problems += "\n  line " + std::to_string(e.line) + ": " + e.message;
    }
    // The failure is recorded first, so the test fails even if something catches the exception.
    ADD_FAILURE() << "fixture checklist does not build:" << problems;
    throw std::runtime_error("fixture checklist does not build" + problems);
  }
  return dir;
}

void WriteBytes(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string ReadBytes(const fs::path& path) { return ReadWholeFile(path).value_or(""); }

}  // namespace vantrel::test
