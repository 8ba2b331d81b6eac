/*
 * Decides whether a terminal is large enough and, for one that is not, builds the lines that say
 * so. SizeNotice words the message and passes each paragraph through Wrap, so the result fits the
 * very window it complains about.
 */
#include "terminal/size_notice.h"

#include <sstream>

#include "platform/platform.h"

namespace vantrel {
namespace {

std::vector<std::string> Wrap(const std::string& text, std::size_t width) {
  std::vector<std::string> lines;
  std::istringstream words(text);
  std::string word, line;
  while (words >> word) {
    // A word wider than the line is cut into pieces: at width 4, "terminal" gives "term" and
    // "inal". The width must be at least 1, or the word would never shrink.
    while (word.size() > width) {
      if (!line.empty()) lines.push_back(std::move(line));
      line.clear();
      lines.push_back(word.substr(0, width));
      word.erase(0, width);
    }
    if (word.empty()) continue;
    // The 1 is the blank between words.
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(std::move(line));
      line.clear();
    }
    line += line.empty() ? word : " " + word;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace

bool FitsScreen(int columns, int rows) { return columns >= kColumns && rows >= kFewestRows; }

std::vector<std::string> SizeNotice(int columns, int rows) {
  std::vector<std::string> lines;
  // Guards Wrap against a width of 0.
  if (columns < 1 || rows < 1) return lines;
  const auto width = static_cast<std::size_t>(columns);
  // The size needed and the size there is, each as "COLUMNS x ROWS".
  auto sizeText = [](int c, int r) { return std::to_string(c) + " x " + std::to_string(r); };
  std::string needs = "Vantrel needs ";
  needs.append(sizeText(kColumns, kFewestRows))
      .append(", this terminal is ")
      .append(sizeText(columns, rows))
      .append(".");
  for (const std::string& paragraph :
       {needs, std::string("Please make the window larger, or press q to quit.")}) {
    for (std::string& line : Wrap(paragraph, width)) {
      // Lines beyond the window's height are dropped, so the end of the message goes first.
      if (lines.size() == static_cast<std::size_t>(rows)) return lines;
      lines.push_back(std::move(line));
    }
  }
  return lines;
}

}  // namespace vantrel
