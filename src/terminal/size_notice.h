#pragma once
// The notice shown in place of the screen while the terminal is too small.

#include <string>
#include <vector>

namespace vantrel {

bool FitsScreen(int columns, int rows);

// The notice's lines, each at most `columns` wide (words wrapped, a word too
// long for the line cut), at most `rows` of them.
std::vector<std::string> SizeNotice(int columns, int rows);

}  // namespace vantrel
