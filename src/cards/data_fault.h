#pragma once
// What can go wrong with the card database's files, and a value that is
// either read from them or the fault that kept it from being read. Nothing
// in the cards layer draws a fault or ends the program: it hands the fault
// back, and the shell shows it.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace vantrel {

// What is wrong with a data file: it is missing, or it cannot be used for the
// reason given in up to three lines of at most 48 characters. Or what is
// wrong with the folder that should hold the files: then `folder` names it,
// `fileName` is empty and `problem` says why.
struct DataFileFault {
  std::string fileName;
  bool missing = false;
  std::vector<std::string> problem;  // empty when missing
  std::string folder{};

  friend bool operator==(const DataFileFault&, const DataFileFault&) = default;
};

// The fault of a folder the program cannot use, from the system's reason.
DataFileFault FolderFault(const std::string& folder, int error);

// A value, or the fault that kept it from being made.
template <typename T>
class OrFault {
 public:
  // Either converts, so a function returns its value or its fault alike.
  OrFault(T value) : state_(std::move(value)) {}
  OrFault(DataFileFault fault) : state_(std::move(fault)) {}

  explicit operator bool() const { return std::holds_alternative<T>(state_); }
  const T& operator*() const { return std::get<T>(state_); }
  T& operator*() { return std::get<T>(state_); }
  const T* operator->() const { return &std::get<T>(state_); }
  T* operator->() { return &std::get<T>(state_); }
  const DataFileFault& Fault() const { return std::get<DataFileFault>(state_); }

 private:
  std::variant<T, DataFileFault> state_;
};

// The fault of a player record that could not be read: ROOK.DAT changed
// since start-up or is damaged.
DataFileFault UnreadablePlayer(std::int16_t playerRecNo);

}  // namespace vantrel
