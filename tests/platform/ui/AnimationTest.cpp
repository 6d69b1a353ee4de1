/*
 * Tests View's block animations, the named begin/commit form and layer keyframe animations, all
 * timed by the main RunLoop's clock. Each test sets model values inside an animation and checks
 * that the model changes at once. It also checks that Animation::running() lists the in-flight
 * animation with its settings and changed views. Completion or stop callbacks fire only after
 * advance() moves time past delay plus duration. Steps land just before and just after each
 * deadline to pin the exact moment.
 */
#include "platform/ui/Animation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/View.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

// Moves the shared main run loop's clock forward by the given number of seconds, so callbacks due
// within that step run.
void advance(double seconds) { RunLoop::main().advance(Seconds(seconds)); }

TEST(AnimationTest, ModelTakesTheEndValueAtOnceAndTheCompletionWaitsForDelayPlusDuration) {
  auto view = std::make_shared<View>(Rect{0, 0, 100, 100});
  view->transform = AffineTransform::makeRotation(-0.15915494);
  int completions = 0;

  // Duration 0.35 and delay 0.1, so the completion is due at 0.1 + 0.35 = 0.45 seconds.
  View::animateWithDuration(
      0.35, 0.1, AnimationCurve::EaseIn,
      [&] {
        view->transform = AffineTransform::identity();
        view->frame = {10, 134, 100, 100};
      },
      [&](bool finished) {
        EXPECT_TRUE(finished);
        ++completions;
      });

  EXPECT_EQ(view->frame, (Rect{10, 134, 100, 100}));
  EXPECT_TRUE(view->transform.isIdentity());
  // 0.44 is 0.01 short of 0.45, so the completion must not have run yet.
  advance(0.44);
  EXPECT_EQ(completions, 0);
  // The total is now 0.46, past 0.45: the completion runs once, with finished true.
  advance(0.02);
  EXPECT_EQ(completions, 1);
  // A long further step shows the completion is not called again.
  advance(5);
  EXPECT_EQ(completions, 1);
}

TEST(AnimationTest, RunningAnimationsRecordTheChangedViewsFromAndTo) {
  auto moved = std::make_shared<View>(Rect{0, 0, 300, 300});
  auto untouched = std::make_shared<View>(Rect{1, 2, 3, 4});
  moved->transform = AffineTransform::makeRotation(-0.15915494);

  View::animateWithDuration(0.35, 0, AnimationCurve::EaseIn, [&] {
    moved->transform = AffineTransform::identity();
    moved->frame = {10, 134, 300, 300};
  });

  // Taken right after the block returns, while the 0.35-second animation is still in flight.
  auto running = Animation::running();
  ASSERT_EQ(running.size(), 1u);
  const auto& animation = running.front();
  // A block animation carries no name, unlike the beginAnimations form.
  EXPECT_EQ(animation.name, std::nullopt);
  EXPECT_DOUBLE_EQ(animation.duration, 0.35);
  EXPECT_EQ(animation.curve, AnimationCurve::EaseIn);
  // Only a view whose properties changed inside the block gets a change record.
  EXPECT_EQ(animation.changeOf(*untouched), nullptr);
  const AnimatedChange* change = animation.changeOf(*moved);
  ASSERT_NE(change, nullptr);
  // The from values are those the view held before the block; the to values are those set inside
  // it.
  EXPECT_EQ(change->fromFrame, (Rect{0, 0, 300, 300}));
  EXPECT_EQ(change->toFrame, (Rect{10, 134, 300, 300}));
  EXPECT_EQ(change->fromTransform, AffineTransform::makeRotation(-0.15915494));
  EXPECT_TRUE(change->toTransform.isIdentity());

  // Advancing exactly the duration ends the animation, so it leaves the running list.
  advance(0.35);
  EXPECT_TRUE(Animation::running().empty());
}

TEST(AnimationTest, NamedBlockTakesItsSettingsAndTellsALiveDelegateWhenItStops) {
  auto view = std::make_shared<View>(Rect{0, 0, 10, 10});
  auto delegate = std::make_shared<int>(0);
  std::vector<std::string> stopped;

  // Settings made between beginAnimations and commitAnimations apply to the animation under this
  // name, and view changes in between are what it animates.
  View::beginAnimations("ResizeForKeyboard");
  View::setAnimationDuration(0.5);
  View::setAnimationCurve(AnimationCurve::Linear);
  View::setAnimationDelegate(delegate);
  // The stop callback gets the name given to beginAnimations and whether the animation finished.
  View::setAnimationDidStopSelector([&](const std::string& id, bool finished) {
    EXPECT_TRUE(finished);
    stopped.push_back(id);
  });
  view->frame.y = 102;
  View::commitAnimations();

  ASSERT_EQ(Animation::running().size(), 1u);
  EXPECT_EQ(Animation::running().front().name, "ResizeForKeyboard");
  EXPECT_EQ(Animation::running().front().curve, AnimationCurve::Linear);
  // As with block animations, the model already holds the final value before any time passes.
  EXPECT_EQ(view->frame.y, 102);
  // 0.49 is just under the 0.5 duration; the stop callback fires only when 0.5 is reached.
  advance(0.49);
  EXPECT_TRUE(stopped.empty());
  advance(0.01);
  EXPECT_EQ(stopped, std::vector<std::string>{"ResizeForKeyboard"});
}

TEST(AnimationTest, StopSelectorIsNotCalledOnceTheDelegateIsGone) {
  auto delegate = std::make_shared<int>(0);
  bool stopped = false;
  View::beginAnimations("gone");
  View::setAnimationDelegate(delegate);
  View::setAnimationDidStopSelector([&](const std::string&, bool) { stopped = true; });
  View::commitAnimations();
  // Only the delegate is released before the stop time; the test expects the stop callback to be
  // skipped once its delegate is gone.
  delegate.reset();
  advance(1);
  EXPECT_FALSE(stopped);
}

TEST(AnimationTest, ANamedBlockWithoutDurationLastsThePlatformDefault) {
  View::beginAnimations("plain");
  View::commitAnimations();
  ASSERT_EQ(Animation::running().size(), 1u);
  // With no setAnimationDuration call, the block lasts kDefaultBlockDuration.
  EXPECT_DOUBLE_EQ(Animation::running().front().duration, Animation::kDefaultBlockDuration);
}

TEST(AnimationTest, ZeroDurationCompletesAtTheNextTurnOfTheLoopNotInline) {
  bool completed = false;
  // Even with zero duration the completion is deferred instead of being called inside
  // animateWithDuration.
  View::animateWithDuration(0, [] {}, [&](bool) { completed = true; });
  EXPECT_FALSE(completed);
  // Running the loop until idle delivers the deferred completion.
  RunLoop::main().runUntilIdle();
  EXPECT_TRUE(completed);
}

TEST(AnimationTest, NestedBlocksEachKeepTheirOwnSettings) {
  auto view = std::make_shared<View>();
  View::beginAnimations("outer");
  View::setAnimationDuration(1);
  // Committed inside the outer block, yet it keeps its own 0.25 duration instead of the outer 1.
  View::animateWithDuration(0.25, [&] { view->alpha = 0.5; });
  View::commitAnimations();

  auto running = Animation::running();
  // The inner animation comes first because it is committed before the outer commitAnimations.
  ASSERT_EQ(running.size(), 2u);
  EXPECT_DOUBLE_EQ(running[0].duration, 0.25);
  EXPECT_EQ(running[1].name, "outer");
  EXPECT_DOUBLE_EQ(running[1].duration, 1);
}

TEST(AnimationTest, KeyframeAnimationOnALayerRunsForItsDurationAndAKeyReplacesItsNamesake) {
  View view;
  KeyframeAnimation bounce;
  bounce.keyPath = "transform";
  bounce.values = {AffineTransform::makeScale(0.01, 0.01), AffineTransform::makeScale(1.1, 1.1),
                   AffineTransform::makeScale(0.9, 0.9), AffineTransform::identity()};
  // One key time per value; timingFunctions has one curve per interval between values, hence
  // three.
  bounce.keyTimes = {0.2, 0.5, 0.75, 1.0};
  bounce.timingFunctions = {AnimationCurve::EaseInOut, AnimationCurve::EaseInOut, AnimationCurve::EaseInOut};

  // Added twice without a key, the two stay separate animations.
  view.layer.addAnimation(bounce);
  view.layer.addAnimation(bounce);
  EXPECT_EQ(view.layer.animations().size(), 2u);  // without a key nothing is replaced

  KeyframeAnimation longer = bounce;
  longer.duration = 1.0;
  // The second add under "pulse" replaces the first, so the count rises only from two to three.
  view.layer.addAnimation(longer, "pulse");
  view.layer.addAnimation(longer, "pulse");
  EXPECT_EQ(view.layer.animations().size(), 3u);

  // After the default duration the two unkeyed bounces are gone and only the one-second pulse
  // remains.
  advance(KeyframeAnimation::kDefaultDuration);
  ASSERT_EQ(view.layer.animations().size(), 1u);
  EXPECT_EQ(view.layer.animations().front().key, "pulse");
  // The pulse ends at 1.0 seconds, so this further 0.75 clears it as long as kDefaultDuration is
  // at least 0.25.
  advance(0.75);
  EXPECT_TRUE(view.layer.animations().empty());
}

}  // namespace
}  // namespace platform
