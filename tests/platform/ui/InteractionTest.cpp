/*
 * Tests Interaction, which simulates taps, swipes, long presses, typing and bar item taps on a
 * view tree and reports whether anything took them. The fixture builds a screen holding a row that
 * carries a button and a label. The row has its own tap and long-press recognisers and the screen
 * a swipe recogniser, each logging into heard. Tests check which single view or recogniser gets
 * each event. Views that refuse touches pass them to the row, a later covering sibling takes them,
 * and a shown alert or blocking overlay stops all of them. TearDown dismisses the alert and
 * overlay and ends editing through static calls, since the fixture members do not reset them.
 */
#include "platform/ui/Interaction.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"

namespace platform {
namespace {

// A screen with a row that carries a button and a label and has tap, long-press and
// swipe recognisers of its own; every report lands in `heard`.
class InteractionTest : public testing::Test {
 protected:
  void SetUp() override {
    screen->addSubview(row);
    row->addSubview(button);
    row->addSubview(label);
    button->addTargetActionForControlEvents([this](Control&) { heard.push_back("button"); },
                                            ControlEventTouchUpInside);
    row->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([this](GestureRecognizer&) {
      heard.push_back("row tap");
    }));
    // Kept as a member so tests can read the recogniser's final state.
    row->addGestureRecognizer(longPress);
    screen->addGestureRecognizer(std::make_shared<SwipeGestureRecognizer>([this](GestureRecognizer&) {
      // Built without setting a direction; the swipe test shows it answers only right swipes.
      heard.push_back("screen swipe right");
    }));
  }
  void TearDown() override {
    AlertView::dismissAll();
    ProgressOverlay::dismiss();
    screen->endEditing(true);
  }

  void advance(double seconds) { RunLoop::main().advance(Seconds(seconds)); }

  std::vector<std::string> heard;
  std::shared_ptr<View> screen = std::make_shared<View>(Rect{0, 0, 320, 568});
  // The row sits at y 100 to 258 on the screen; the button and label frames are in the row's own
  // coordinates.
  std::shared_ptr<View> row = std::make_shared<View>(Rect{0, 100, 320, 158});
  std::shared_ptr<Button> button = std::make_shared<Button>(Rect{200, 100, 100, 40});
  std::shared_ptr<Label> label = std::make_shared<Label>(Rect{10, 10, 150, 20});
  std::shared_ptr<LongPressGestureRecognizer> longPress =
      std::make_shared<LongPressGestureRecognizer>([this](GestureRecognizer& r) {
        // Logs the recogniser's state as a number; the long-press test expects 1 and 2, then 3,
        // which is Ended.
        heard.push_back("long press " + std::to_string(static_cast<int>(r.state)));
      });
};

TEST_F(InteractionTest, AnEnabledButtonTakesTheTapAndTheRowHearsNothing) {
  std::vector<std::string> events;
  button->addTargetActionForControlEvents([&](Control&) { events.push_back("down"); }, ControlEventTouchDown);
  button->addTargetActionForControlEvents([&](Control&) { events.push_back("up inside"); }, ControlEventTouchUpInside);

  // tap returns true when some view or recogniser acted on it.
  EXPECT_TRUE(Interaction::tap(*button));

  EXPECT_EQ(heard, std::vector<std::string>{"button"});
  // TouchDown fires before TouchUpInside, and the row's tap recogniser stays silent because the
  // button took the touch.
  EXPECT_EQ(events, (std::vector<std::string>{"down", "up inside"}));
}

TEST_F(InteractionTest, TapsThatTheTappedViewDoesNotTakeFallThroughToTheRow) {
  struct Case {
    std::string what;
    std::function<void()> arrange;
    View* tapped;
  };
  // Each case makes the tapped view refuse the touch, so it falls through to the row's tap
  // recogniser.
  const std::vector<Case> cases = {
      {"button with touches off", [this] { button->userInteractionEnabled = false; }, button.get()},
      {"disabled button", [this] { button->enabled = false; }, button.get()},
      {"hidden button", [this] { button->hidden = true; }, button.get()},
      {"button all but transparent (alpha under 0.01)", [this] { button->alpha = 0.009; }, button.get()},
      {"label, which takes no touches by default", [] {}, label.get()},
  };
  for (const auto& c : cases) {
    heard.clear();
    // All four button properties are reset each round so only the case's own change is in force.
    button->userInteractionEnabled = true;
    button->enabled = true;
    button->hidden = false;
    button->alpha = 1;
    c.arrange();
    EXPECT_TRUE(Interaction::tap(*c.tapped)) << c.what;
    EXPECT_EQ(heard, std::vector<std::string>{"row tap"}) << c.what;
  }
}

TEST_F(InteractionTest, ALabelWithTouchesSwitchedOnFiresItsOwnRecogniser) {
  label->userInteractionEnabled = true;
  label->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([this](GestureRecognizer&) {
    heard.push_back("label tap");
  }));
  Interaction::tap(*label);
  EXPECT_EQ(heard, std::vector<std::string>{"label tap"});
}

TEST_F(InteractionTest, NothingHappensWhenAnAncestorTakesNoTouches) {
  // An ancestor with touches off blocks its whole subtree: tap and swipe both report false and
  // nothing is heard.
  screen->userInteractionEnabled = false;
  EXPECT_FALSE(Interaction::tap(*button));
  EXPECT_FALSE(Interaction::swipe(*row, SwipeDirection::Right));
  EXPECT_TRUE(heard.empty());
}

TEST_F(InteractionTest, ALaterSiblingThatCoversTheViewTakesTheTouchesMeantForIt) {
  // Covers the whole screen and is added after the row, so it lies above it.
  auto dimming = std::make_shared<View>(screen->bounds());
  screen->addSubview(dimming);
  auto dialogButton = std::make_shared<Button>(Rect{20, 20, 100, 40});
  screen->addSubview(dialogButton);
  dialogButton->addTargetActionForControlEvents([this](Control&) { heard.push_back("dialog"); },
                                                ControlEventTouchUpInside);

  // The tap lands on the dimming view, which has nothing to act, so covered targets report false.
  EXPECT_FALSE(Interaction::tap(*button));
  EXPECT_FALSE(Interaction::tap(*row));
  EXPECT_TRUE(Interaction::tap(*dialogButton));
  EXPECT_EQ(heard, std::vector<std::string>{"dialog"});

  dimming->removeFromSuperview();
  // With the dimming view removed the button is reachable again.
  EXPECT_TRUE(Interaction::tap(*button));
  EXPECT_EQ(heard, (std::vector<std::string>{"dialog", "button"}));
}

TEST_F(InteractionTest, ACoveringViewThatTakesNoTouchesOrLiesElsewhereLetsThemThrough) {
  auto picture = std::make_shared<View>(screen->bounds());
  picture->userInteractionEnabled = false;
  screen->addSubview(picture);
  // This view takes touches but lies at y 400 to 500, below the row at 100 to 258, so it covers
  // nothing.
  screen->addSubview(std::make_shared<View>(Rect{0, 400, 320, 100}));  // below the row
  EXPECT_TRUE(Interaction::tap(*button));
  EXPECT_EQ(heard, std::vector<std::string>{"button"});
}

// In a scrolled list a row added later (as a table adds cells) lies where it lies in the
// content, not where the offset moved the point: it does not take a tap meant for another row.
TEST_F(InteractionTest, AScrolledRowTakesItsOwnTapsAndNotTheRowAboveIt) {
  auto list = std::make_shared<ScrollView>(Rect{0, 0, 320, 300});
  // Content 158 × 4 = 632 high in a 300-high list, so the list can scroll.
  list->contentSize = {320, 158 * 4};
  screen->addSubview(list);
  // In content coordinates the row spans y 158 to 316, and the later row above spans 0 to 158.
  row->frame = {0, 158, 320, 158};
  list->addSubview(row);
  auto above = std::make_shared<View>(Rect{0, 0, 320, 158});
  above->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([this](GestureRecognizer&) {
    heard.push_back("row above tap");
  }));
  list->addSubview(above);

  // At offset 158 the button spans content y 258 to 298 but shows at 100 to 140 on screen; reading
  // that screen y as content would land in the row above.
  for (const double offset : {0.0, 120.0, 158.0}) {
    heard.clear();
    list->setContentOffset({0, offset});
    EXPECT_TRUE(Interaction::tap(*button)) << offset;
    EXPECT_EQ(heard, std::vector<std::string>{"button"}) << offset;
  }
}

TEST_F(InteractionTest, ASwipeFiresOnlyTheRecognisersForItsDirection) {
  auto left = std::make_shared<SwipeGestureRecognizer>([this](GestureRecognizer&) { heard.push_back("left"); });
  // A second swipe recogniser on the screen, for the opposite direction.
  left->direction = SwipeDirection::Left;
  screen->addGestureRecognizer(left);
  struct Case {
    SwipeDirection direction;
    std::vector<std::string> heard;
  };
  const std::vector<Case> cases = {{SwipeDirection::Right, {"screen swipe right"}},
                                   {SwipeDirection::Left, {"left"}},
                                   {SwipeDirection::Up, {}},
                                   {SwipeDirection::Down, {}}};
  for (const auto& c : cases) {
    heard.clear();
    // swipe returns true only when a recogniser for that direction fired; up and down find none.
    EXPECT_EQ(Interaction::swipe(*label, c.direction), !c.heard.empty());
    EXPECT_EQ(heard, c.heard) << static_cast<int>(c.direction);
  }
}

TEST_F(InteractionTest, ALongPressBeginsAfterItsMinimumMovesOnceAndEndsAtRelease) {
  // A one-second hold; the timings below show the row's recogniser begins at 0.5 seconds.
  ASSERT_TRUE(Interaction::longPress(*label, 1.0));
  advance(0.49);
  EXPECT_TRUE(heard.empty());
  advance(0.01);
  // States 1 and 2 arrive together once the 0.5-second minimum is reached.
  EXPECT_EQ(heard, (std::vector<std::string>{"long press 1", "long press 2"}));
  advance(0.5);
  // Release at 1.0 seconds brings state 3, and the recogniser ends in Ended.
  EXPECT_EQ(heard, (std::vector<std::string>{"long press 1", "long press 2", "long press 3"}));
  EXPECT_EQ(longPress->state, GestureState::Ended);
}

TEST_F(InteractionTest, AHoldShorterThanTheMinimumIsATapAtRelease) {
  // 0.2 seconds is under the minimum: nothing fires until release, and then the row's tap
  // recogniser fires instead.
  ASSERT_TRUE(Interaction::longPress(*label, 0.2));
  EXPECT_TRUE(heard.empty());
  advance(0.2);
  EXPECT_EQ(heard, std::vector<std::string>{"row tap"});
}

TEST_F(InteractionTest, AShownAlertOrABlockingOverlayHoldsEveryActionOff) {
  auto field = std::make_shared<TextField>(Rect{0, 300, 300, 30});
  screen->addSubview(field);
  auto item = BarButtonItem::withTitle("完成", BarButtonItemStyle::Done, [this](BarButtonItem&) { heard.push_back("item"); });
  auto alert = std::make_shared<AlertView>("温馨提示", "message", std::weak_ptr<AlertViewDelegate>{}, "取消",
                                           std::vector<std::string>{});
  // Tries every kind of action; || stops at the first that succeeds, so false means each was
  // refused.
  const auto everything = [&] {
    return Interaction::tap(*button) || Interaction::swipe(*row, SwipeDirection::Right) ||
           Interaction::longPress(*row) || Interaction::typeText(*field, "1") || Interaction::tapItem(*item);
  };

  alert->show();
  EXPECT_FALSE(everything());
  // Dismissed without animation, so the overlay cases below start with no alert shown.
  alert->dismissWithClickedButtonIndex(0, false);

  // With false as its second argument the overlay holds every action off.
  ProgressOverlay::showWithStatus("努力加载中...", false);
  EXPECT_FALSE(everything());
  // Five more seconds show nothing was held back to run later and no text reached the field.
  advance(5);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(field->text, "");

  // With true the overlay lets touches through, and the button takes the tap.
  ProgressOverlay::showWithStatus("努力加载中...", true);
  EXPECT_TRUE(Interaction::tap(*button));
  EXPECT_EQ(heard, std::vector<std::string>{"button"});
}

TEST_F(InteractionTest, BarButtonItemsActWhenEnabledAndSpacesDoNothing) {
  auto done = BarButtonItem::withTitle("完成", BarButtonItemStyle::Done, [this](BarButtonItem&) { heard.push_back("done"); });
  auto space = BarButtonItem::withSystemItem(BarButtonSystemItem::FlexibleSpace, [this](BarButtonItem&) {
    heard.push_back("space");
  });
  auto custom = BarButtonItem::withCustomView(button);

  EXPECT_TRUE(Interaction::tapItem(*done));
  // A flexible space never calls its action and reports false.
  EXPECT_FALSE(Interaction::tapItem(*space));
  // A custom-view item passes the tap to its button, which logs "button".
  EXPECT_TRUE(Interaction::tapItem(*custom));
  done->enabled = false;
  // Once disabled, the item reports false and logs nothing.
  EXPECT_FALSE(Interaction::tapItem(*done));
  EXPECT_EQ(heard, (std::vector<std::string>{"done", "button"}));
}

}  // namespace
}  // namespace platform
