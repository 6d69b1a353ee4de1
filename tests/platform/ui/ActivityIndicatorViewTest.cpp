/*
 * Tests that an ActivityIndicatorView starts hidden, shows while animating and hides again on
 * stop, unless hidesWhenStopped is turned off.
 */
#include "platform/ui/ActivityIndicatorView.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ActivityIndicatorViewTest, ShowsOnlyWhileTurningUnlessToldToStay) {
  ActivityIndicatorView spinner(ActivityIndicatorStyle::WhiteLarge, Rect{40, 10, 30, 30});
  EXPECT_TRUE(spinner.hidden);
  spinner.startAnimating();
  EXPECT_TRUE(spinner.isAnimating());
  EXPECT_FALSE(spinner.hidden);
  spinner.stopAnimating();
  EXPECT_FALSE(spinner.isAnimating());
  EXPECT_TRUE(spinner.hidden);

  // With hidesWhenStopped off, stopping leaves the visibility it had.
  spinner.hidesWhenStopped = false;
  spinner.hidden = false;
  spinner.startAnimating();
  spinner.stopAnimating();
  EXPECT_FALSE(spinner.hidden);
}

}  // namespace
}  // namespace platform
