/*
 * Checks the help line table: the arrow bytes, a few exact lengths, and which of slots 0 to 30 are
 * empty.
 */
#include "shell/help_lines.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(HelpLines, TextsAndArrows) {
  const HelpLineTable lines = MakeHelpLines();
  EXPECT_EQ(UpDownArrows(), "\x18 \x19");
  EXPECT_EQ(lines[1], "Use the \x18 \x19 Cursor Keys and press ENTER or");
  // Each arrow is one byte: 8 before the pair, 3 for it and its space, 31 after.
  EXPECT_EQ(lines[1].size(), 42u);
  EXPECT_EQ(lines[2].size(), 45u);
  EXPECT_EQ(lines[8].size(), 28u);
  EXPECT_EQ(lines[24].size(), 26u);
  for (int slot : {0, 14, 16, 20, 25, 26, 27, 28, 29, 30}) EXPECT_EQ(lines[slot], "") << slot;
  for (int slot = 1; slot <= 24; ++slot)
    if (slot != 14 && slot != 16 && slot != 20) {
      EXPECT_NE(lines[slot], "") << slot;
    }
}

}  // namespace
}  // namespace vantrel
