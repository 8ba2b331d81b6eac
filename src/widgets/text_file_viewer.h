#pragma once
// Loads a plain text file into a table of lines and shows it in a scrolling
// window.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "screen/machine.h"
#include "widgets/scroll_text.h"

namespace vantrel {

// Longest stored line: the window shows only its first columns, and a file
// that is not text cannot make a line eat memory.
inline constexpr std::size_t kMaxStoredLine = 1024;

struct TextFileLines {
  // Lines read (1..maxLines); 0 when the file is missing or empty; -maxLines
  // when the file holds more lines than that.
  std::int16_t lineCount = 0;
  // The |lineCount| lines as read, bytes unchanged except for the line ends
  // (CR LF, LF or CR alone).
  std::vector<std::string> lines;
  // Why a file that is there (or a folder that could hold it) cannot be
  // read, in lines for a message box; empty when it was read or is missing.
  // lineCount is 0 then.
  std::vector<std::string> problem;
};

// Reads at most maxLines lines of the file `fileName` in `dir` (matched as the
// file-existence test matches it: letter case aside). Only a regular file is
// read; a folder, device or pipe of that name is a problem, as is a file or
// folder the system will not read.
TextFileLines LoadTextFile(const std::filesystem::path& dir, std::string_view fileName,
                           int maxLines);

// Loads the file and shows it with ScrollFileText in up to `visibleRows`
// rows until the user leaves. A file cut at maxLines shows its first
// maxLines - 1 lines and a row of asterisks as wide as the window's lines.
// Returns the line count of LoadTextFile; with 0 (or -1) nothing is drawn.
// `problem` (when given) receives LoadTextFile's problem.
std::int16_t ViewTextFile(Machine& m, const std::filesystem::path& dir, std::string_view fileName,
                          int maxLines, const ScrollTextOptions& window, int visibleRows,
                          std::vector<std::string>* problem = nullptr);

}  // namespace vantrel
