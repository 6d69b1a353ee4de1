/*
 * Checks windows: showing one loads its root controller's view, runs its appear calls once, sizes
 * the view to the window and makes the window key. Replacing the root of a shown window runs the
 * old root's disappear calls before the new root loads and appears. The last window made key is
 * the key window, and window frames follow the main screen size, 320x568 by default.
 */
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include "platform/ui/Screen.h"
#include "ScreenFixture.h"

namespace platform::uitest {
namespace {

class WindowTest : public ScreenTest {};

TEST_F(WindowTest, TheRootLoadsAndAppearsWhenTheWindowIsShown) {
  auto root = screen("root");
  auto shown = std::make_shared<Window>();
  shown->setRootViewController(root);
  EXPECT_FALSE(root->isViewLoaded()) << "nothing loads before the window is shown";
  EXPECT_EQ(Window::keyWindow(), nullptr);

  shown->makeKeyAndVisible();
  // The second call adds no journal entries; the root loads and appears once.
  shown->makeKeyAndVisible();

  EXPECT_EQ(takeJournal(), (Journal{"root.load", "root.willAppear", "root.didAppear"}));
  EXPECT_EQ(Window::keyWindow(), shown);
  EXPECT_TRUE(shown->isKeyWindow());
  EXPECT_FALSE(shown->hidden);
  EXPECT_EQ(shown->frame, (Rect{0, 0, 320, 568}));
  EXPECT_EQ(root->view()->superview(), shown);
  EXPECT_EQ(root->view()->frame, shown->bounds());
}

TEST_F(WindowTest, AnotherRootOnAShownWindowReplacesTheFirst) {
  auto first = screen("first");
  showInWindow(first);
  auto second = screen("second");
  takeJournal();

  window->setRootViewController(second);

  EXPECT_EQ(takeJournal(), (Journal{"first.willDisappear", "first.didDisappear", "second.load", "second.willAppear",
                                    "second.didAppear"}));
  EXPECT_EQ(window->subviews(), (std::vector<std::shared_ptr<View>>{second->view()}));
}

TEST_F(WindowTest, TheKeyWindowIsTheLastMadeKey) {
  auto first = std::make_shared<Window>();
  auto second = std::make_shared<Window>();
  first->makeKeyAndVisible();
  second->makeKeyAndVisible();
  EXPECT_FALSE(first->isKeyWindow());
  EXPECT_EQ(Window::keyWindow(), second);
}

TEST_F(WindowTest, TheMainScreenIsTheTargetPhoneUnlessSetOtherwise) {
  EXPECT_EQ(Screen::main().bounds(), (Rect{0, 0, 320, 568}));
  Screen::main().setSize({375, 667});
  EXPECT_EQ(Window().frame, (Rect{0, 0, 375, 667}));
}

}  // namespace
}  // namespace platform::uitest
