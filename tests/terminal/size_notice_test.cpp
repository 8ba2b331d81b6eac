/*
 * Pins the 80 by 24 minimum and the notice for smaller terminals, whose text is wrapped to the
 * width and cut to the height passed in.
 */
#include "terminal/size_notice.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(FitsScreen, NeedsEightyByTwentyFour) {
  EXPECT_TRUE(FitsScreen(80, 25));
  EXPECT_TRUE(FitsScreen(80, 24));
  EXPECT_TRUE(FitsScreen(200, 60));
  EXPECT_FALSE(FitsScreen(79, 25));
  EXPECT_FALSE(FitsScreen(80, 23));
}

TEST(SizeNotice, SaysWhatIsNeeded) {
  EXPECT_EQ(SizeNotice(79, 24),
            (std::vector<std::string>{"Vantrel needs 80 x 24, this terminal is 79 x 24.",
                                      "Please make the window larger, or press q to quit."}));
}

TEST(SizeNotice, WrapsToNarrowTerminals) {
  EXPECT_EQ(SizeNotice(20, 10),
            (std::vector<std::string>{"Vantrel needs 80 x", "24, this terminal is", "20 x 10.",
                                      "Please make the", "window larger, or", "press q to quit."}));
  // Narrow widths are the hard case: at width 1 a word such as "Vantrel" cannot stay whole, yet no
  // line may overflow or be empty.
  for (int width = 1; width < 80; ++width) {
    for (const std::string& line : SizeNotice(width, 25)) {
      EXPECT_LE(line.size(), static_cast<std::size_t>(width)) << line;
      EXPECT_FALSE(line.empty());
    }
  }
}

TEST(SizeNotice, KeepsToTheRowsThereAre) {
  // At width 20 the whole text takes six lines, as above, so two rows keep only the first two.
  EXPECT_EQ(SizeNotice(20, 2),
            (std::vector<std::string>{"Vantrel needs 80 x", "24, this terminal is"}));
  EXPECT_TRUE(SizeNotice(0, 0).empty());
}

}  // namespace
}  // namespace vantrel
