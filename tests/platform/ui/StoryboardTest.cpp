/*
 * Tests a storyboard built in code. The fixture registers a map scene and a courier scene as
 * factories, sets a navigation scene rooted at the map as the initial scene, and adds named segues
 * between them. Performing a segue makes a fresh destination, lets the source's prepareForSegue
 * hand values to it through setValueForKey, and then pushes or presents it. Bad scene, segue or
 * key names throw logic_error naming the bad identifier.
 */
#include "platform/ui/Storyboard.h"

#include <gtest/gtest.h>

#include "platform/ui/NavigationController.h"
#include "ScreenFixture.h"

namespace platform::uitest {
namespace {

// A screen that hands the courier's number to the courier page, as a map screen would.
class SourceScreen : public JournalScreen {
 public:
  using JournalScreen::JournalScreen;

  // Records the segue and sender it was given. "PushScan" sets a key the courier screen accepts,
  // while "pushWrongKey" sets one it does not; that key falls through to the base setValueForKey,
  // which the tests expect to throw.
  void prepareForSegue(StoryboardSegue& segue, const std::any& sender) override {
    segueSeen = segue.identifier();
    senderSeen = std::any_cast<std::string>(sender);
    if (segue.identifier() == "PushScan") {
      segue.destinationViewController()->setValueForKey("courierTel", std::string("13800138000"));
    }
    if (segue.identifier() == "pushWrongKey") segue.destinationViewController()->setValueForKey("courierPhone", 1);
  }

  std::string segueSeen;
  std::string senderSeen;
};

class StoryboardTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // Each map screen the storyboard makes is stored in the fixture, so tests reach the very
    // instance that was made.
    board->registerScene("Map", [this] {
      map = std::make_shared<SourceScreen>("map", journal);
      return map;
    });
    board->registerScene("Courier", [this] { return screen("courier"); });
    board->registerNavigationScene("Navigation", "Map");
    board->setInitialScene("Navigation");
    board->addSegue("Map", "PushScan", "Courier", SegueKind::Push);
    board->addSegue("Map", "pushWrongKey", "Courier", SegueKind::Push);
    board->addSegue("Map", "presentCourier", "Courier", SegueKind::Modal);
    // "pushMap" starts at the courier, which one test creates outside any stack.
    board->addSegue("Courier", "pushMap", "Map", SegueKind::Push);
  }

  // Shows the initial stack and empties the journal, so tests see only the calls of their own
  // steps. The cast gives null if the initial scene is not a navigation controller.
  std::shared_ptr<NavigationController> showInitialScene() {
    auto navigation = std::dynamic_pointer_cast<NavigationController>(board->instantiateInitialViewController());
    showInWindow(navigation);
    takeJournal();
    return navigation;
  }

  std::shared_ptr<Storyboard> board = std::make_shared<Storyboard>();
  std::shared_ptr<SourceScreen> map;
};

TEST_F(StoryboardTest, TheInitialSceneIsAStackWithItsRootScene) {
  const auto navigation = showInitialScene();
  ASSERT_NE(navigation, nullptr);
  EXPECT_EQ(navigation->topViewController(), map);
  EXPECT_EQ(map->sceneIdentifier(), "Map");
  EXPECT_EQ(map->storyboard(), board);
}

TEST_F(StoryboardTest, APushSegueHandsValuesOverBeforeTheDestinationLoads) {
  const auto navigation = showInitialScene();

  map->performSegueWithIdentifier("PushScan", std::string("avatar"));

  const auto courier = std::dynamic_pointer_cast<JournalScreen>(navigation->topViewController());
  ASSERT_NE(courier, nullptr);
  EXPECT_EQ(courier->name, "courier");
  EXPECT_EQ(courier->values.at("courierTel"), "13800138000");
  EXPECT_EQ(map->segueSeen, "PushScan");
  EXPECT_EQ(map->senderSeen, "avatar");
  // The key is set before the courier loads its view, so prepareForSegue runs before the push and
  // before the destination has a view.
  EXPECT_EQ(takeJournal(), (Journal{"courier.set courierTel", "courier.load", "map.willDisappear",
                                    "courier.willAppear", "map.didDisappear", "courier.didAppear"}));
}

TEST_F(StoryboardTest, EachPerformanceMakesANewDestination) {
  const auto navigation = showInitialScene();
  map->performSegueWithIdentifier("PushScan", std::string());
  // After the first destination is popped, performing the segue again must make another instance
  // rather than reuse it.
  const auto first = navigation->popViewControllerAnimated(true);
  map->performSegueWithIdentifier("PushScan", std::string());
  EXPECT_NE(navigation->topViewController(), first);
}

// A modal segue presents the courier on the stack controller and leaves the stack's top unchanged.
TEST_F(StoryboardTest, AModalSeguePresentsTheDestination) {
  const auto navigation = showInitialScene();
  map->performSegueWithIdentifier("presentCourier", std::string());
  const auto courier = navigation->presentedViewController();
  ASSERT_NE(courier, nullptr);
  EXPECT_EQ(courier->sceneIdentifier(), "Courier");
  EXPECT_EQ(navigation->topViewController(), map);
}

TEST_F(StoryboardTest, ProgrammingErrorsFailLoudly) {
  const auto navigation = showInitialScene();
  struct Case {
    std::string what;
    std::function<void()> run;
    std::string named;
  };
  const std::vector<Case> cases{
      {"unknown segue", [&] { map->performSegueWithIdentifier("pushNowhere", std::string()); }, "pushNowhere"},
      {"unknown key", [&] { map->performSegueWithIdentifier("pushWrongKey", std::string()); }, "courierPhone"},
      {"unknown scene", [&] { board->instantiateViewControllerWithIdentifier("Nowhere"); }, "Nowhere"},
      {"push outside a stack",
       [&] {
         auto courier = board->instantiateViewControllerWithIdentifier("Courier");
         courier->performSegueWithIdentifier("pushMap", std::string());
       },
       "pushMap"},
  };
  // Every case must throw logic_error with a message that names the bad identifier. A case that
  // returns normally is reported as a failure.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.run();
      ADD_FAILURE() << "no error";
    } catch (const std::logic_error& error) {
      EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
    }
  }
  // No failing segue leaves a screen on the stack, not even the wrong-key case, where the
  // destination had already been made.
  EXPECT_EQ(navigation->viewControllers().size(), 1u) << "a failed segue shows nothing";
}

// A storyboard with no initial scene throws when asked for one.
TEST_F(StoryboardTest, WithoutAnInitialSceneThereIsNothingToLaunch) {
  Storyboard empty;
  EXPECT_THROW(empty.instantiateInitialViewController(), std::logic_error);
}

}  // namespace
}  // namespace platform::uitest
