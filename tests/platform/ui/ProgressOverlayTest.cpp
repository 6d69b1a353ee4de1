/*
 * Exercises the global progress overlay through its static calls and the main run loop's clock. A
 * status stays until dismissed and may block touches, while success and error messages close by
 * themselves after a display time. Each test resets the shared UI state before and after it runs,
 * because the overlay's state is not tied to any one test.
 */
#include "platform/ui/ProgressOverlay.h"

#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/UiState.h"

namespace platform {
namespace {

using State = ProgressOverlay::State;

class ProgressOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override { resetUiState(); }
  void TearDown() override { resetUiState(); }

  // Moves the main run loop's clock forward, so the overlay's close times pass without real
  // waiting.
  void advance(double seconds) { RunLoop::main().advance(Seconds(seconds)); }
};

TEST_F(ProgressOverlayTest, AStatusStaysUntilDismissedAndBlocksTouchesUnlessLetThrough) {
  for (bool letThrough : {false, true}) {
    ProgressOverlay::showWithStatus("努力加载中...", letThrough);
    advance(60);
    EXPECT_EQ(ProgressOverlay::state(), State::Status);
    EXPECT_EQ(ProgressOverlay::status(), "努力加载中...");
    EXPECT_EQ(ProgressOverlay::blocksTouches(), !letThrough);

    ProgressOverlay::dismiss();
    EXPECT_FALSE(ProgressOverlay::isVisible());
    EXPECT_EQ(ProgressOverlay::status(), "");
    EXPECT_FALSE(ProgressOverlay::blocksTouches());
  }
}

TEST_F(ProgressOverlayTest, SuccessAndErrorCloseAfterTheirDisplayTime) {
  struct Case {
    void (*show)(const std::string&, std::optional<Seconds>);
    State state;
    std::optional<Seconds> given;
    double shownFor;
  };
  const std::vector<Case> cases{
      {&ProgressOverlay::showErrorWithStatus, State::Error, std::nullopt, ProgressOverlay::kDefaultDisplayTime.count()},
      {&ProgressOverlay::showErrorWithStatus, State::Error, Seconds(1.5), 1.5},
      {&ProgressOverlay::showErrorWithStatus, State::Error, Seconds(1.3), 1.3},
      {&ProgressOverlay::showSuccessWithStatus, State::Success, std::nullopt,
       ProgressOverlay::kDefaultDisplayTime.count()},
  };
  for (const auto& c : cases) {
    c.show("输入信息不完整", c.given);
    EXPECT_FALSE(ProgressOverlay::blocksTouches());
    // Each case checks both sides of the display time: 0.01 s before it the message is still
    // shown, and 0.01 s after it (0.02 s later) the overlay is gone. Neither kind blocks touches.
    advance(c.shownFor - 0.01);
    EXPECT_EQ(ProgressOverlay::state(), c.state) << c.shownFor;
    EXPECT_EQ(ProgressOverlay::status(), "输入信息不完整");
    advance(0.02);
    EXPECT_FALSE(ProgressOverlay::isVisible()) << c.shownFor;
  }
}

// The error is due to close at 1 s and the success, shown at 0.5 s, at 1.5 s. At 1.1 s the success
// is still shown, and at 1.5 s it is gone. Likewise, a status shown over a 1.3 s error is still
// there after 5 s.
TEST_F(ProgressOverlayTest, ALaterShowingKeepsItsOwnTime) {
  ProgressOverlay::showErrorWithStatus("绑定失败", Seconds(1));
  advance(0.5);
  ProgressOverlay::showSuccessWithStatus("绑定成功", Seconds(1));
  advance(0.6);
  EXPECT_EQ(ProgressOverlay::state(), State::Success) << "the first error's time closes nothing";
  advance(0.4);
  EXPECT_FALSE(ProgressOverlay::isVisible());

  ProgressOverlay::showErrorWithStatus("尚未安装QQ", Seconds(1.3));
  ProgressOverlay::showWithStatus("努力加载中...", true);
  advance(5);
  EXPECT_EQ(ProgressOverlay::state(), State::Status) << "a status is not closed by an earlier error's time";
}

}  // namespace
}  // namespace platform
