/*
 * Checks how a label fits its text into its width: cut with a trailing ellipsis, wrapped over a
 * number of lines, or drawn in a smaller font. It also checks that an absent text shows as empty
 * and that a label takes no touches unless told to.
 */
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// Each case traces the widths. At width 32, "abcd…" fits because 4 × 5.5 + 10 is exactly 32, while
// at width 31 it drops to "abc…" at 26.5. "努力…" takes 30 of 35 points, and one more character
// would take 40. Shrinking the 44 points of "abcdefgh" into 22 halves the size to 5. With a
// minimum of 8 the font stops at 8 points, where the widths scale by 0.8, and the text is cut to
// "abc…" at 21.2 points.
TEST(LabelTest, TextThatDoesNotFitIsCutWithAnEllipsisOrShrunk) {
  struct Case {
    std::string what;
    std::string text;
    double width;
    bool adjusts;
    double minimum;
    int lines;
    std::string shownText;
    double shownSize;
  };
  // 10-point font: ASCII 5.5 points a character, other characters (and "…") 10 points.
  const std::vector<Case> cases = {
      {"fits", "abcd", 22, false, 0, 1, "abcd", 10},
      {"cut", "abcdefgh", 32, false, 0, 1, "abcd…", 10},
      {"cut one sooner", "abcdefgh", 31, false, 0, 1, "abc…", 10},
      {"cut Chinese", "努力加载中", 35, false, 0, 1, "努力…", 10},
      {"two lines hold twice the width", "abcdefgh", 22, false, 0, 2, "abcdefgh", 10},
      {"any number of lines", "abcdefghijklmnop", 11, false, 0, 0, "abcdefghijklmnop", 10},
      {"shrinks to fit", "abcdefgh", 22, true, 0, 1, "abcdefgh", 5},
      {"shrinks only down to its minimum, then cuts", "abcdefgh", 22, true, 8, 1, "abc…", 8},
  };
  for (const auto& c : cases) {
    Label label(Rect{0, 0, c.width, 20});
    label.font = Font::systemFont(10);
    label.text = c.text;
    label.adjustsFontSizeToFitWidth = c.adjusts;
    label.minimumFontSize = c.minimum;
    label.numberOfLines = c.lines;
    EXPECT_EQ(label.displayedText(), c.shownText) << c.what;
    EXPECT_DOUBLE_EQ(label.displayedFont().size, c.shownSize) << c.what;
  }
}

TEST(LabelTest, AnAbsentTextShowsNothingAndLabelsTakeNoTouchesByDefault) {
  Label label(Rect{0, 0, 100, 20});
  EXPECT_EQ(label.text, std::nullopt);
  EXPECT_EQ(label.displayedText(), "");
  EXPECT_FALSE(label.receivesTouches());
}

}  // namespace
}  // namespace platform
