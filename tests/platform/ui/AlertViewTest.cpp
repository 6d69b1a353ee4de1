/*
 * Tests AlertView: how button indices follow from the cancel and other titles, that a press
 * reaches the delegate while the alert is still shown and then closes it, and that only the
 * topmost visible alert takes presses. It also checks that the list of visible alerts keeps an
 * alert alive. The visible alerts are global state, so the fixture resets the UI state before and
 * after each test. Alerts are built with the fixture's recorder as delegate, which notes the tag
 * and index of each click.
 */
#include "platform/ui/AlertView.h"

#include <gtest/gtest.h>

#include "platform/ui/UiState.h"

namespace platform {
namespace {

class AlertRecorder : public AlertViewDelegate {
 public:
  void alertViewClickedButtonAtIndex(AlertView& alertView, int buttonIndex) override {
    clicks.emplace_back(alertView.tag, buttonIndex);
    // Read during the callback, so it shows whether the alert was still visible when the delegate
    // was told.
    stillVisibleWhenClicked = alertView.isVisible();
  }
  std::vector<std::pair<int, int>> clicks;
  bool stillVisibleWhenClicked = false;
};

class AlertViewTest : public ::testing::Test {
 protected:
  void SetUp() override { resetUiState(); }
  void TearDown() override { resetUiState(); }

  // Every alert shares the title, message and recorder; tag tells alerts apart in the recorded
  // clicks.
  std::shared_ptr<AlertView> alert(std::optional<std::string> cancel, std::vector<std::string> others, int tag = 0) {
    auto made = std::make_shared<AlertView>("温馨提示", "消息", recorder, std::move(cancel), std::move(others));
    made->tag = tag;
    return made;
  }

  std::shared_ptr<AlertRecorder> recorder = std::make_shared<AlertRecorder>();
};

TEST_F(AlertViewTest, ButtonsCountFromTheCancelButton) {
  struct Case {
    std::optional<std::string> cancel;
    std::vector<std::string> others;
    int cancelIndex;
    int firstOther;
    std::vector<std::string> titles;
  };
  // A cancel title, when given, takes index 0 and the others follow it; without one the others
  // start at 0 and cancelButtonIndex is -1; without others firstOtherButtonIndex is -1.
  const std::vector<Case> cases{
      {"取消", {"确定"}, 0, 1, {"取消", "确定"}},
      {"稍后跟新", {"立即更新", "再说"}, 0, 1, {"稍后跟新", "立即更新", "再说"}},
      {std::nullopt, {"确定"}, -1, 0, {"确定"}},
      {"确定", {}, 0, -1, {"确定"}},
      {std::nullopt, {}, -1, -1, {}},
  };
  for (const auto& c : cases) {
    const auto shown = alert(c.cancel, c.others);
    EXPECT_EQ(shown->cancelButtonIndex(), c.cancelIndex);
    EXPECT_EQ(shown->firstOtherButtonIndex(), c.firstOther);
    ASSERT_EQ(shown->numberOfButtons(), static_cast<int>(c.titles.size()));
    for (int i = 0; i < shown->numberOfButtons(); ++i) EXPECT_EQ(shown->buttonTitleAtIndex(i), c.titles[i]);
    // One past the last index throws out_of_range, even with no buttons.
    EXPECT_THROW(shown->buttonTitleAtIndex(shown->numberOfButtons()), std::out_of_range);
  }
}

TEST_F(AlertViewTest, APressTellsTheDelegateWhileShownThenTheAlertGoes) {
  const auto shown = alert("取消", {"确定"}, 103);
  shown->show();
  EXPECT_EQ(AlertView::visibleAlerts(), (std::vector<std::shared_ptr<AlertView>>{shown}));

  // The delegate gets tag 103 and index 1 while the alert is visible; only afterwards does it
  // leave the visible list.
  shown->pressButton(1);

  EXPECT_EQ(recorder->clicks, (std::vector<std::pair<int, int>>{{103, 1}}));
  EXPECT_TRUE(recorder->stillVisibleWhenClicked);
  EXPECT_FALSE(shown->isVisible());
  EXPECT_TRUE(AlertView::visibleAlerts().empty());

  shown->pressButton(0);
  EXPECT_EQ(recorder->clicks.size(), 1u) << "a gone alert takes no press";
}

TEST_F(AlertViewTest, OnlyTheTopmostAlertTakesPresses) {
  const auto first = alert("取消", {"确定"}, 1);
  const auto second = alert("取消", {"确定"}, 2);
  first->show();
  second->show();
  // Showing an alert that is already visible adds no second entry; the last one shown is topmost.
  second->show();
  EXPECT_EQ(AlertView::visibleAlerts(), (std::vector<std::shared_ptr<AlertView>>{first, second}));
  EXPECT_EQ(AlertView::topmostAlert(), second);

  // A press on a covered alert is ignored; once the second has been pressed and closed, the first
  // is topmost and takes presses.
  first->pressButton(1);
  EXPECT_TRUE(recorder->clicks.empty()) << "the first lies under the second";
  second->pressButton(0);
  first->pressButton(1);
  EXPECT_EQ(recorder->clicks, (std::vector<std::pair<int, int>>{{2, 0}, {1, 1}}));
}

TEST_F(AlertViewTest, TheCodesOwnDismissalTellsNoOne) {
  const auto shown = alert(std::nullopt, {});
  shown->show();
  // Closing from code hides the alert but tells the delegate nothing.
  shown->dismissWithClickedButtonIndex(0, true);
  EXPECT_FALSE(shown->isVisible());
  EXPECT_TRUE(recorder->clicks.empty());
}

TEST_F(AlertViewTest, APressWithoutALivingDelegateOnlyClosesTheAlert) {
  auto noDelegate = std::make_shared<AlertView>("网络异常", "确保您的网络是否打开", std::weak_ptr<AlertViewDelegate>(),
                                                std::nullopt, std::vector<std::string>{"确定"});
  auto goneDelegate = alert("取消", {});
  // Dropping the fixture's only reference leaves goneDelegate with no living delegate, so the
  // alert does not keep its delegate alive.
  recorder.reset();
  for (const auto& shown : {noDelegate, goneDelegate}) {
    shown->show();
    shown->pressButton(0);
    EXPECT_FALSE(shown->isVisible());
  }
}

TEST_F(AlertViewTest, AnAlertThatNobodyKeepsStaysUntilPressed) {
  std::weak_ptr<AlertView> watched;
  {
    auto shown = alert("确定", {});
    shown->show();
    watched = shown;
  }
  // After the local reference is gone the visible list still holds the alert; pressing closes it
  // and releases that last reference.
  ASSERT_NE(watched.lock(), nullptr);
  watched.lock()->pressButton(0);
  EXPECT_EQ(watched.lock(), nullptr);
}

}  // namespace
}  // namespace platform
