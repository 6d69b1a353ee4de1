/*
 * Drives a navigation controller and compares a shared journal of screen life-cycle calls against
 * the view tree after each push or pop. The fixture builds a root screen and a stack on it, and
 * most tests show the stack in a window before changing it. The other tests check the bar: its
 * frame above the screen, its background falling back to the shared appearance, the slots into
 * which the top screen's items are moved, and the back button titled after the previous screen.
 * takeJournal empties the journal between steps, so each expectation sees only the calls of its
 * own step.
 */
#include "platform/ui/NavigationController.h"

#include <gtest/gtest.h>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "ScreenFixture.h"

namespace platform::uitest {
namespace {

// SetUp builds the root screen and stack again for each test, after the base fixture has reset the
// shared UI state.
class NavigationControllerTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    root = screen("root");
    navigation = NavigationController::withRootViewController(root);
  }

  // Finds one of the bar's named subviews, such as "navigationBarTitle", "navigationBarLeft" or
  // "navigationBarRight", by identifier.
  std::shared_ptr<View> slot(const std::string& name) { return navigation->navigationBar()->findByIdentifier(name); }

  std::shared_ptr<JournalScreen> root;
  std::shared_ptr<NavigationController> navigation;
};

TEST_F(NavigationControllerTest, ShowingTheStackLoadsAndShowsOnlyTheRoot) {
  showInWindow(navigation);
  EXPECT_EQ(takeJournal(), (Journal{"root.load", "root.willAppear", "root.didAppear"}));
  EXPECT_EQ(root->view()->superview(), navigation->view());
  EXPECT_EQ(root->view()->frame, Screen::main().bounds());
}

// Animated and unanimated changes must give the same order. The new screen loads first, then both
// will-calls come before both did-calls.
TEST_F(NavigationControllerTest, PushAndPopCallTheLifeCycleInThePlatformsOrder) {
  showInWindow(navigation);
  takeJournal();

  for (bool animated : {true, false}) {
    SCOPED_TRACE(animated ? "animated" : "not animated");
    auto second = screen("second");
    navigation->pushViewController(second, animated);
    EXPECT_EQ(navigation->topViewController(), second);
    EXPECT_EQ(second->navigationController(), navigation);
    EXPECT_EQ(takeJournal(), (Journal{"second.load", "root.willDisappear", "second.willAppear", "root.didDisappear",
                                      "second.didAppear"}));
    EXPECT_EQ(navigation->view()->subviews().front(), second->view());
    // The covered root is taken out of the view tree, not just hidden behind the new screen, so
    // only the top screen's view sits in the controller's view.
    EXPECT_EQ(root->view()->superview(), nullptr);

    EXPECT_EQ(navigation->popViewControllerAnimated(animated), second);
    EXPECT_EQ(takeJournal(), (Journal{"second.willDisappear", "root.willAppear", "second.didDisappear",
                                      "root.didAppear"}));
    EXPECT_EQ(second->navigationController(), nullptr);
    EXPECT_EQ(second->view()->superview(), nullptr);
    EXPECT_EQ(root->view()->superview(), navigation->view());
  }
}

TEST_F(NavigationControllerTest, PopToRootSkipsTheScreensInBetween) {
  showInWindow(navigation);
  auto middle = screen("middle");
  auto top = screen("top");
  navigation->pushViewController(middle, true);
  navigation->pushViewController(top, true);
  takeJournal();

  // Only the top screen gets disappearance calls. The middle screen was never on screen, so it
  // hears nothing, yet it is still returned among the popped screens in stack order.
  const auto popped = navigation->popToRootViewControllerAnimated(true);

  EXPECT_EQ(popped, (std::vector<std::shared_ptr<ViewController>>{middle, top}));
  EXPECT_EQ(takeJournal(), (Journal{"top.willDisappear", "root.willAppear", "top.didDisappear", "root.didAppear"}));
  EXPECT_EQ(navigation->viewControllers(), (std::vector<std::shared_ptr<ViewController>>{root}));
  EXPECT_EQ(navigation->view()->subviews().front(), root->view());
}

// Popping at the root does nothing: it returns null or an empty list and sends no life-cycle
// calls.
TEST_F(NavigationControllerTest, TheRootCannotBePopped) {
  showInWindow(navigation);
  takeJournal();
  EXPECT_EQ(navigation->popViewControllerAnimated(true), nullptr);
  EXPECT_TRUE(navigation->popToRootViewControllerAnimated(true).empty());
  EXPECT_TRUE(takeJournal().empty());
  EXPECT_EQ(navigation->topViewController(), root);
}

// Before the stack is shown, pushes send no calls. Once shown, only the top screen loads, and the
// root's view is never loaded because it was never on screen.
TEST_F(NavigationControllerTest, AStackOffScreenChangesWithoutAppearanceCalls) {
  auto second = screen("second");
  navigation->pushViewController(second, true);
  EXPECT_TRUE(takeJournal().empty()) << "nothing loads before the stack is shown";

  showInWindow(navigation);
  EXPECT_EQ(takeJournal(), (Journal{"second.load", "second.willAppear", "second.didAppear"}));
  EXPECT_FALSE(root->isViewLoaded());
}

// A screen may belong to one stack only, whether that is the stack it is already in or another
// one; both pushes throw logic_error.
TEST_F(NavigationControllerTest, PushingAScreenThatIsAlreadyInAStackFails) {
  EXPECT_THROW(navigation->pushViewController(root, true), std::logic_error);
  auto other = NavigationController::withRootViewController(screen("other"));
  EXPECT_THROW(other->pushViewController(root, true), std::logic_error);
}

TEST_F(NavigationControllerTest, TheBarHidesAndShowsAboveTheScreen) {
  showInWindow(navigation);
  const auto bar = navigation->navigationBar();
  EXPECT_FALSE(navigation->isNavigationBarHidden());
  EXPECT_EQ(bar->superview(), navigation->view());
  EXPECT_EQ(navigation->view()->subviews().back(), bar) << "the bar lies over the screen";
  // The bar spans the full 320-point width at y 20 and is 44 points tall. Being the last subview,
  // it is drawn over the screen.
  EXPECT_EQ(bar->frame, (Rect{0, 20, 320, 44}));

  navigation->setNavigationBarHidden(true, false);
  EXPECT_TRUE(navigation->isNavigationBarHidden());
  // Hiding keeps the same bar object but makes it not effectively visible. Showing it again with
  // animation makes it visible right after the call.
  EXPECT_FALSE(bar->isEffectivelyVisible());
  navigation->setNavigationBarHidden(false, true);
  EXPECT_TRUE(bar->isEffectivelyVisible());
}

// A bar with no image of its own takes the shared appearance image. This holds for a bar made
// before the appearance was set and for one made after it, while a bar's own image always wins.
TEST_F(NavigationControllerTest, BarsShowTheDefaultBackgroundUnlessTheyHaveTheirOwn) {
  const auto bar = navigation->navigationBar();
  EXPECT_EQ(bar->currentBackgroundImage(), std::nullopt);
  NavigationBar::appearance().backgroundImage = "bar.png";
  EXPECT_EQ(bar->currentBackgroundImage(), "bar.png");
  EXPECT_EQ(NavigationController::withRootViewController(screen("other"))->navigationBar()->currentBackgroundImage(),
            "bar.png");
  bar->backgroundImage = "own.png";
  EXPECT_EQ(bar->currentBackgroundImage(), "own.png");
}

TEST_F(NavigationControllerTest, TheBarShowsTheTopScreensItemsWhereTheScreenPutThem) {
  showInWindow(navigation);
  auto second = screen("second");
  auto title = std::make_shared<Label>(Rect{0, 0, 100, 44});
  auto back = std::make_shared<Button>(Rect{0, 0, 15, 15});
  second->navigationItem().setTitleView(title);
  second->navigationItem().setLeftBarButtonItem(BarButtonItem::withCustomView(back));
  navigation->pushViewController(second, true);

  EXPECT_EQ(title->frame, (Rect{0, 0, 100, 44})) << "the item keeps its own frame";
  EXPECT_EQ(title->superview(), slot("navigationBarTitle"));
  // Each item keeps its own frame, and the slot around it is placed on the bar. The title slot
  // sits at x (320 - 100) / 2 = 110, centred. The left slot sits at x 8 and y (44 - 15) / 2 =
  // 14.5, centred vertically.
  EXPECT_EQ(slot("navigationBarTitle")->frame, (Rect{110, 0, 100, 44}));
  EXPECT_EQ(back->superview(), slot("navigationBarLeft"));
  EXPECT_EQ(slot("navigationBarLeft")->frame, (Rect{8, 14.5, 15, 15}));
  EXPECT_EQ(navigation->navigationBar()->findByIdentifier("navigationBack"), nullptr)
      << "the left item takes the place of the back button";

  // Popping the screen takes its items off the bar again.
  navigation->popViewControllerAnimated(false);
  EXPECT_EQ(title->superview(), nullptr);
  EXPECT_EQ(back->superview(), nullptr);
}

// Changing the items of the top screen after it is shown updates the bar at once. A plain title is
// shown as a Label inside the title slot.
TEST_F(NavigationControllerTest, ItemsSetAfterThePushReachTheBar) {
  showInWindow(navigation);
  auto label = std::make_shared<Label>(Rect{0, 0, 320, 44});
  root->navigationItem().setTitleView(label);
  EXPECT_EQ(label->superview(), slot("navigationBarTitle"));

  root->navigationItem().setTitleView(nullptr);
  root->navigationItem().setTitle("Orders");
  const auto shown = std::dynamic_pointer_cast<Label>(slot("navigationBarTitle")->subviews().front());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->text, "Orders");
}

TEST_F(NavigationControllerTest, ThePlatformsBackButtonIsTitledAfterThePreviousScreenAndPops) {
  showInWindow(navigation);
  auto second = screen("second");
  navigation->pushViewController(second, true);

  for (const auto& [previousTitle, shownTitle] :
       std::vector<std::pair<std::string, std::string>>{{"", "Back"}, {"Map", "Map"}}) {
    root->navigationItem().setTitle(previousTitle);
    // Popping and pushing the same screen again rebuilds the bar, so the back button picks up the
    // root's new title. An empty title falls back to "Back".
    navigation->pushViewController(navigation->popViewControllerAnimated(false), false);
    const auto backButton = std::dynamic_pointer_cast<Button>(navigation->navigationBar()->findByIdentifier("navigationBack"));
    ASSERT_NE(backButton, nullptr);
    EXPECT_EQ(backButton->currentTitle(), shownTitle);
  }

  auto backButton = navigation->navigationBar()->findByIdentifier("navigationBack");
  // Tapping the back button pops to the root, which gets no back button.
  EXPECT_TRUE(Interaction::tap(*backButton));
  EXPECT_EQ(navigation->topViewController(), root);
  EXPECT_EQ(navigation->navigationBar()->findByIdentifier("navigationBack"), nullptr) << "the root has no way back";
}

// The bar takes touches even while the top screen's view has user interaction turned off. A swipe
// on that view is refused, and its recognizer never fires.
TEST_F(NavigationControllerTest, TheBackButtonWorksWhileTheScreenTakesNoTouches) {
  showInWindow(navigation);
  auto second = screen("second");
  int swipes = 0;
  navigation->pushViewController(second, true);
  second->view()->addGestureRecognizer(
      std::make_shared<SwipeGestureRecognizer>([&swipes](GestureRecognizer&) { ++swipes; }));
  second->view()->userInteractionEnabled = false;

  EXPECT_FALSE(Interaction::swipe(*second->view(), SwipeDirection::Right));
  EXPECT_EQ(swipes, 0);
  EXPECT_TRUE(Interaction::tap(*navigation->navigationBar()->findByIdentifier("navigationBack")));
  EXPECT_EQ(navigation->topViewController(), root);
}

TEST_F(NavigationControllerTest, TitledItemsBecomeButtonsThatRunTheirAction) {
  showInWindow(navigation);
  int presses = 0;
  root->navigationItem().setRightBarButtonItem(
      BarButtonItem::withTitle("Edit", BarButtonItemStyle::Plain, [&presses](BarButtonItem&) { ++presses; }));

  const auto right = std::dynamic_pointer_cast<Button>(slot("navigationBarRight")->subviews().front());
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(right->currentTitle(), "Edit");
  // A titled item becomes a Button in the right slot, whose right edge lies kMargin in from the
  // bar's right side. Tapping it runs the item's action once.
  EXPECT_EQ(slot("navigationBarRight")->frame.maxX(), 320 - NavigationBar::kMargin);
  EXPECT_TRUE(Interaction::tap(*right));
  EXPECT_EQ(presses, 1);
}

}  // namespace
}  // namespace platform::uitest
