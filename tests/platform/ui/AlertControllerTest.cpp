/*
 * Tests an AlertController presented over a root screen in a window: the screen stays under it and
 * takes no touches while it is up, and a press dismisses the alert before running the action's
 * handler. SetUp builds the root screen and a two-action alert whose handler records the action's
 * title and whether the root still presents anything. buttonTitled searches the alert's view tree
 * for a button by title so tests can tap it as a person would.
 */
#include "platform/ui/AlertController.h"

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Label.h"
#include "ScreenFixture.h"

namespace platform::uitest {
namespace {

class AlertControllerTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    root = screen("root");
    showInWindow(root);
    prompt = std::make_shared<AlertController>("版本更新", "有新版本了，现在去跟新吗？", AlertControllerStyle::Alert);
    for (const std::string title : {"稍后跟新", "立即更新"}) {
      prompt->addAction({title, AlertActionStyle::Default, [this](const AlertAction& action) {
                           handled.push_back(action.title);
                           presentedWhenHandled = root->presentedViewController() != nullptr;
                         }});
    }
    // Taken at the end of SetUp, so later takeJournal calls in the tests see only what happened
    // after it.
    takeJournal();
  }

  std::shared_ptr<Button> buttonTitled(const std::string& title) {
    std::vector<std::shared_ptr<View>> pending{prompt->view()};
    while (!pending.empty()) {
      auto next = pending.back();
      pending.pop_back();
      // Depth-first search over the alert's view tree; returns null when no button has the title.
      if (auto button = std::dynamic_pointer_cast<Button>(next); button && button->currentTitle() == title) return button;
      pending.insert(pending.end(), next->subviews().begin(), next->subviews().end());
    }
    return nullptr;
  }

  std::shared_ptr<JournalScreen> root;
  std::shared_ptr<AlertController> prompt;
  std::vector<std::string> handled;
  bool presentedWhenHandled = true;
};

TEST_F(AlertControllerTest, TheAlertLiesOverTheScreenWithoutItDisappearing) {
  root->presentViewController(prompt, true);

  EXPECT_EQ(root->presentedViewController(), prompt);
  EXPECT_TRUE(takeJournal().empty()) << "the screen under the alert stays on screen";
  // The alert's view is added to the window on top of the root's view rather than replacing it.
  EXPECT_EQ(window->subviews().back(), prompt->view());
  EXPECT_EQ(window->subviews().front(), root->view());
}

TEST_F(AlertControllerTest, TheScreenUnderTheAlertTakesNoTouchesUntilItGoes) {
  auto pressed = 0;
  auto swiped = 0;
  auto underneath = std::make_shared<Button>(Rect{10, 500, 100, 40});
  underneath->addTargetActionForControlEvents([&pressed](Control&) { ++pressed; }, ControlEventTouchUpInside);
  root->view()->addSubview(underneath);
  root->view()->addGestureRecognizer(
      std::make_shared<SwipeGestureRecognizer>([&swiped](GestureRecognizer&) { ++swiped; }));
  root->presentViewController(prompt, true);

  // While the alert is up, both the button under it and a swipe on the root's view are refused and
  // their handlers don't run.
  EXPECT_FALSE(Interaction::tap(*underneath));
  EXPECT_FALSE(Interaction::swipe(*root->view(), SwipeDirection::Right));
  EXPECT_EQ(pressed + swiped, 0);

  // Tapping an action dismisses the alert, after which the same touches go through once each.
  EXPECT_TRUE(Interaction::tap(*buttonTitled("稍后跟新")));
  EXPECT_TRUE(Interaction::tap(*underneath));
  EXPECT_TRUE(Interaction::swipe(*root->view(), SwipeDirection::Right));
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(swiped, 1);
}

TEST_F(AlertControllerTest, APressClosesTheAlertThenRunsTheActionsHandler) {
  root->presentViewController(prompt, true);
  const auto later = buttonTitled("立即更新");
  ASSERT_NE(later, nullptr);

  EXPECT_TRUE(Interaction::tap(*later));

  EXPECT_EQ(handled, (std::vector<std::string>{"立即更新"}));
  // The handler saw no presented controller, so the alert was gone before it ran; its view has
  // left the window too.
  EXPECT_FALSE(presentedWhenHandled);
  EXPECT_EQ(window->subviews(), (std::vector<std::shared_ptr<View>>{root->view()}));
  EXPECT_TRUE(takeJournal().empty());
}

TEST_F(AlertControllerTest, OnlyAPresentedAlertTakesPresses) {
  // Before presenting, a press is ignored.
  prompt->pressAction(0);
  EXPECT_TRUE(handled.empty());
  root->presentViewController(prompt, true);
  // Only indices 0 and 1 exist; 2 throws out_of_range.
  EXPECT_THROW(prompt->pressAction(2), std::out_of_range);
  prompt->pressAction(0);
  // The first press dismisses the alert, so the second is ignored and the handler runs once.
  prompt->pressAction(0);
  EXPECT_EQ(handled, (std::vector<std::string>{"稍后跟新"}));
}

TEST_F(AlertControllerTest, TheViewShowsTheTitleAndMessage) {
  std::vector<std::string> texts;
  // The title and message are labels in the first subview of the alert's view, in that order; the
  // view exists without the alert being presented.
  for (const auto& subview : prompt->view()->subviews().front()->subviews()) {
    if (auto label = std::dynamic_pointer_cast<Label>(subview)) texts.push_back(label->text.value_or(""));
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"版本更新", "有新版本了，现在去跟新吗？"}));
}

}  // namespace
}  // namespace platform::uitest
