/*
 * Runs the app's storyboard in a window of its own to check the map screen's menu. The menu button
 * pushes a menu that has one button per entry of menuEntries, with matching identifiers and
 * titles. An entry pushes its screen, and the swipe and the back button return. An entry whose
 * scene is not registered leaves the menu on top and logs the failed segue. Each test registers
 * scenes on its own storyboard and then calls launch. TearDown drops the root controller and
 * settles the run loop, so nothing still pending reaches the next test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/MainStoryboard.h"
#include "app/MenuScene.h"
#include "orders/SendExpress.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"
#include "sending/MapScene.h"
#include "support/TestHttpServer.h"

namespace movira {
namespace {

using platform::Interaction;

// The app's storyboard in the key window, on the map screen.
class MenuSceneTest : public testing::Test {
 protected:
  void SetUp() override {
    // Nothing answers, so no prompt of the map screen comes up over the menu.
    platform::Settings::set("MOVIRA_SERVER_URL", testsupport::unusedBaseUrl());
  }
  // Call this only after the test has registered its scenes on board, because the initial view
  // controller is instantiated here.
  void launch() {
    window->setRootViewController(board->instantiateInitialViewController());
    window->makeKeyAndVisible();
  }
  void TearDown() override {
    // Clearing the root controller before settling lets the run loop finish whatever the screens
    // left queued.
    window->setRootViewController(nullptr);
    platform::RunLoop::main().settle();
  }

  platform::NavigationController& navigation() const {
    // The cast takes for granted that the initial scene is a navigation controller, which both
    // tests arrange.
    return static_cast<platform::NavigationController&>(*window->rootViewController());
  }
  std::shared_ptr<platform::View> find(const std::string& identifier) const {
    return window->findByIdentifier(identifier);
  }
  // Gives null instead of failing when the top controller is not a MenuViewController, so each
  // caller asserts on the result.
  std::shared_ptr<MenuViewController> openMenu() {
    EXPECT_TRUE(Interaction::tap(*find("menu")));
    return std::dynamic_pointer_cast<MenuViewController>(navigation().topViewController());
  }

  std::shared_ptr<platform::Storyboard> board = std::make_shared<platform::Storyboard>();
  std::shared_ptr<platform::Window> window = std::make_shared<platform::Window>();
};

TEST_F(MenuSceneTest, TheMapScreensMenuButtonOpensOneEntryPerTableRow) {
  registerMainStoryboard(*board);
  launch();
  auto menu = openMenu();
  ASSERT_TRUE(menu);
  const auto title = std::dynamic_pointer_cast<platform::Label>(find("titleLabel"));
  ASSERT_TRUE(title);
  EXPECT_EQ(title->text, "菜单");
  EXPECT_FALSE(navigation().isNavigationBarHidden());
  ASSERT_EQ(menu->entryButtons.size(), menuEntries().size());
  for (std::size_t i = 0; i < menuEntries().size(); ++i) {
    EXPECT_EQ(menu->entryButtons[i]->identifier, menuEntries()[i].identifier);
    EXPECT_EQ(menu->entryButtons[i]->currentTitle(), menuEntries()[i].title);
  }

  ASSERT_TRUE(Interaction::tap(*find("orders")));
  EXPECT_TRUE(std::dynamic_pointer_cast<SendExpress>(navigation().topViewController()));
  // Settling lets the push of the order list finish before the swipe.
  platform::RunLoop::main().settle();

  // The order list hides the bar; back on the menu it shows again, and the back button and
  // the swipe leave the menu.
  ASSERT_TRUE(Interaction::swipe(*navigation().topViewController()->view(), platform::SwipeDirection::Right));
  EXPECT_EQ(navigation().topViewController(), menu);
  EXPECT_FALSE(navigation().isNavigationBarHidden());
  // The back button pops the menu itself, so only the map screen's controller is left on the
  // stack.
  ASSERT_TRUE(Interaction::tap(*find("backButton")));
  EXPECT_EQ(navigation().viewControllers().size(), 1u);
  ASSERT_TRUE(openMenu());
  // The swipe also leaves the menu, which again leaves one controller.
  ASSERT_TRUE(Interaction::swipe(*navigation().topViewController()->view(), platform::SwipeDirection::Right));
  EXPECT_EQ(navigation().viewControllers().size(), 1u);
}

TEST_F(MenuSceneTest, AnEntryWhoseScreenIsNotInTheAppStaysOnTheMenu) {
  // Only the map, navigation and menu scenes are registered here, so the orders entry's segue has
  // no destination.
  registerMapScene(*board);
  board->registerNavigationScene(kMainNavigationScene, kMapScene);
  board->setInitialScene(kMainNavigationScene);
  registerMenuScene(*board);
  launch();
  auto menu = openMenu();
  ASSERT_TRUE(menu);
  // The capture starts just before the tap, so only the log line of the failed segue is checked.
  platform::LogCapture log;
  ASSERT_TRUE(Interaction::tap(*find("orders")));
  EXPECT_EQ(navigation().topViewController(), menu);
  EXPECT_TRUE(log.contains(
      "segue orders not performed: Storyboard doesn't contain a view controller with identifier 'SendExpress'"));
}

}  // namespace
}  // namespace movira
