/*
 * Tests whileAlive, which binds a member function to a shared owner, and NotificationCenter
 * observers registered with an owner. A call reaches the owner while it lives, does not keep it
 * alive, and can still be made after the owner is gone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/WhileAlive.h"

namespace {

struct Screen {
  std::vector<std::string> heard;
  void tapped(const std::string& what) { heard.push_back(what); }
  void refreshed() { heard.push_back("refreshed"); }
  void noticed(const platform::Notification& note) { heard.push_back(note.name); }
};

TEST(WhileAlive, ReachesTheOwnerOnlyWhileItLivesAndNeverKeepsItAlive) {
  auto screen = std::make_shared<Screen>();
  std::function<void(const std::string&)> tap = platform::whileAlive(screen, &Screen::tapped);
  // A member without arguments serves a caller that passes something.
  std::function<void(int)> refresh = platform::whileAlive(screen, &Screen::refreshed);
  tap("send");
  refresh(7);
  EXPECT_EQ(screen->heard, (std::vector<std::string>{"send", "refreshed"}));

  std::weak_ptr<Screen> gone = screen;
  // Resetting the last shared pointer ends the Screen, since neither bound call holds it; the
  // calls that follow must be harmless.
  screen.reset();
  EXPECT_TRUE(gone.expired()) << "the call must not hold its owner";
  tap("send");
  refresh(7);
}

TEST(WhileAlive, AnOwnersObserverEndsWithTheOwner) {
  auto& center = platform::NotificationCenter::defaultCenter();
  auto screen = std::make_shared<Screen>();
  center.addObserver("goodsMove", screen, &Screen::noticed);
  center.post("goodsMove");
  EXPECT_EQ(screen->heard, (std::vector<std::string>{"goodsMove"}));
  std::weak_ptr<Screen> gone = screen;
  screen.reset();
  EXPECT_TRUE(gone.expired());
  // The default center lives on across tests, so this post after the owner ended must not reach
  // it.
  center.post("goodsMove");
}

}  // namespace
