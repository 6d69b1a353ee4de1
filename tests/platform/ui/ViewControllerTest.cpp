/*
 * Checks view controllers against a fixture that names each screen and records its lifecycle calls
 * in a journal, which takeJournal drains. Views load lazily on first access. Presenting swaps the
 * presenter's view for the presented one in the window, with the two screens' will and did calls
 * interleaved, while the over-full-screen style keeps the presenter shown. Presentation is
 * refused, with a log line, while the presenter is off screen or already presenting, and key-value
 * setting and segues throw on what they cannot serve.
 */
#include "platform/ui/ViewController.h"

#include <gtest/gtest.h>

#include "platform/foundation/Log.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "ScreenFixture.h"

namespace platform::uitest {
namespace {

class ViewControllerTest : public ScreenTest {};

// A screen that builds its own view.
class BuiltScreen : public ViewController {
 public:
  // Overriding loadView replaces the default view; the count shows it runs once however often
  // view() is called.
  void loadView() override {
    ++loads;
    auto built = std::make_shared<View>(Rect{0, 0, 100, 100});
    built->identifier = "built";
    setView(built);
  }
  // Captured so the test can check that the view is already set when viewDidLoad runs.
  void viewDidLoad() override { loadedView = view(); }

  int loads = 0;
  std::shared_ptr<View> loadedView;
};

TEST_F(ViewControllerTest, TheViewIsMadeOnFirstUseAndAnnouncedOnce) {
  auto plain = screen("plain");
  EXPECT_FALSE(plain->isViewLoaded());
  // The default view fills the main screen's bounds.
  EXPECT_EQ(plain->view()->frame, Screen::main().bounds());
  plain->view();
  EXPECT_EQ(takeJournal(), (Journal{"plain.load"}));

  auto built = std::make_shared<BuiltScreen>();
  const auto view = built->view();
  built->view();
  EXPECT_EQ(built->loads, 1);
  EXPECT_EQ(view->identifier, "built");
  EXPECT_EQ(built->loadedView, view) << "the view is in place when viewDidLoad runs";
}

TEST_F(ViewControllerTest, APresentedScreenTakesThePlaceOfThePresenter) {
  auto root = screen("root");
  showInWindow(root);
  auto modal = screen("modal");
  // Drops the entries from showing root so only the presentation's calls are compared.
  takeJournal();
  bool completed = false;

  root->presentViewController(modal, true, [&completed] { completed = true; });

  EXPECT_EQ(takeJournal(), (Journal{"modal.load", "root.willDisappear", "modal.willAppear", "root.didDisappear",
                                    "modal.didAppear"}));
  EXPECT_TRUE(completed);
  EXPECT_EQ(root->presentedViewController(), modal);
  EXPECT_EQ(modal->presentingViewController(), root);
  EXPECT_EQ(window->subviews(), (std::vector<std::shared_ptr<View>>{modal->view()}));

  // This completion sets the flag back to false, so the check after it shows it ran.
  modal->dismissViewControllerAnimated(true, [&completed] { completed = false; });

  EXPECT_EQ(takeJournal(), (Journal{"modal.willDisappear", "root.willAppear", "modal.didDisappear", "root.didAppear"}));
  EXPECT_FALSE(completed);
  EXPECT_EQ(root->presentedViewController(), nullptr);
  EXPECT_EQ(modal->presentingViewController(), nullptr);
  EXPECT_EQ(window->subviews(), (std::vector<std::shared_ptr<View>>{root->view()}));
}

TEST_F(ViewControllerTest, AScreenInsideAStackPresentsFromTheStack) {
  auto inner = screen("inner");
  auto navigation = NavigationController::withRootViewController(inner);
  showInWindow(navigation);
  auto modal = screen("modal");
  takeJournal();

  // The modal ends up presented by the navigation controller holding the inner screen, and both
  // the stack and the inner screen report it as presented.
  inner->presentViewController(modal, false);

  EXPECT_EQ(navigation->presentedViewController(), modal) << "the chain from the window's root reaches it";
  EXPECT_EQ(inner->presentedViewController(), modal);
  EXPECT_EQ(modal->presentingViewController(), navigation);
  EXPECT_EQ(takeJournal(), (Journal{"modal.load", "inner.willDisappear", "modal.willAppear", "inner.didDisappear",
                                    "modal.didAppear"}));

  inner->dismissViewControllerAnimated(false);
  EXPECT_EQ(takeJournal(), (Journal{"modal.willDisappear", "inner.willAppear", "modal.didDisappear", "inner.didAppear"}));
}

TEST_F(ViewControllerTest, PresentationIsRefusedWhileThePresenterIsBusyOrOffScreen) {
  LogCapture log;
  auto root = screen("root");
  auto first = screen("first");
  auto second = screen("second");

  root->presentViewController(first, true);
  EXPECT_EQ(root->presentedViewController(), nullptr) << "not on screen yet";
  EXPECT_TRUE(log.contains("whose view is not in the window hierarchy"));

  showInWindow(root);
  root->presentViewController(first, true);
  bool completed = false;
  // The refused presentation never calls its completion.
  root->presentViewController(second, true, [&completed] { completed = true; });
  EXPECT_EQ(root->presentedViewController(), first);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(log.contains("which is already presenting"));

  first->presentViewController(second, true);
  EXPECT_EQ(first->presentedViewController(), second) << "the top of the chain may present";
}

TEST_F(ViewControllerTest, DismissingFromTheBottomTakesTheWholeChainAway) {
  auto root = screen("root");
  showInWindow(root);
  auto first = screen("first");
  auto second = screen("second");
  root->presentViewController(first, true);
  first->presentViewController(second, true);
  takeJournal();

  // Both presented screens go away; only the topmost one and root are journaled, and first gets no
  // calls.
  root->dismissViewControllerAnimated(true);

  EXPECT_EQ(takeJournal(), (Journal{"second.willDisappear", "root.willAppear", "second.didDisappear", "root.didAppear"}));
  EXPECT_EQ(first->presentedViewController(), nullptr);
  EXPECT_EQ(window->subviews(), (std::vector<std::shared_ptr<View>>{root->view()}));
}

TEST_F(ViewControllerTest, AScreenOverTheFullScreenLeavesThePresenterShown) {
  auto root = screen("root");
  showInWindow(root);
  auto over = screen("over");
  over->modalPresentationStyle = ModalPresentationStyle::OverFullScreen;
  takeJournal();

  root->presentViewController(over, true);
  // The presenter gets no disappear calls, and its view stays below the presented one.
  EXPECT_EQ(takeJournal(), (Journal{"over.load", "over.willAppear", "over.didAppear"}));
  EXPECT_EQ(window->subviews(), (std::vector<std::shared_ptr<View>>{root->view(), over->view()}));

  over->dismissViewControllerAnimated(true);
  EXPECT_EQ(takeJournal(), (Journal{"over.willDisappear", "over.didDisappear"}));
  EXPECT_EQ(window->subviews(), (std::vector<std::shared_ptr<View>>{root->view()}));
}

TEST_F(ViewControllerTest, DismissingWithNothingPresentedDoesNothing) {
  auto root = screen("root");
  showInWindow(root);
  takeJournal();
  bool completed = false;
  root->dismissViewControllerAnimated(true, [&completed] { completed = true; });
  EXPECT_FALSE(completed);
  EXPECT_TRUE(takeJournal().empty());
}

TEST_F(ViewControllerTest, AnUnknownKeyFailsLoudlyNamingTheKey) {
  ViewController plain;
  try {
    // The base class knows no such key, so it throws a logic_error whose message names the key.
    plain.setValueForKey("courierTel", std::string("13800000000"));
    FAIL() << "an unknown key must throw";
  } catch (const std::logic_error& error) {
    EXPECT_NE(std::string(error.what()).find("courierTel"), std::string::npos) << error.what();
  }
}

TEST_F(ViewControllerTest, ASegueNeedsAStoryboard) {
  auto loose = std::make_shared<ViewController>();
  // A controller made directly has no storyboard in which to look the segue up.
  EXPECT_THROW(loose->performSegueWithIdentifier("PushScan", {}), std::logic_error);
}

}  // namespace
}  // namespace platform::uitest
