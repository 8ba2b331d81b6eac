#pragma once
// The notice shown in place of the screen while the terminal is too small.

#include <string>
#include <vector>

namespace vantrel {

// The fewest rows the screen is shown on: on 24 the status box's bottom
// frame line is left off.
inline constexpr int kFewestRows = 24;

// Whether the screen fits: 80 columns and at least kFewestRows.
bool FitsScreen(int columns, int rows);

// The notice's lines, each at most `columns` wide (words wrapped, a word too
// long for the line cut), at most `rows` of them.
std::vector<std::string> SizeNotice(int columns, int rows);

}  // namespace vantrel
