/*
 * Records animation blocks without drawing anything. Opening a block snapshots frame, transform
 * and alpha of every registered view; committing compares them with the current values to make a
 * RunningAnimation of the views that changed. Each committed block gets a one-shot timer for delay
 * plus duration; when it fires, the entry leaves the list, then the completion runs and, if the
 * delegate is alive, the stop callback. Blocks nest on a stack, so setters and commit act on the
 * innermost one. All state sits in function-local statics used from the main thread.
 */
#include "platform/ui/Animation.h"

#include <algorithm>
#include <cstdint>
#include <functional>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewRegistry.h"

namespace platform {

namespace {

struct Snapshot {
  std::weak_ptr<View> view;
  Rect frame;
  AffineTransform transform;
  double alpha;
};

// A block between begin and commit; blocks nest.
struct OpenBlock {
  std::optional<std::string> name;
  double duration = Animation::kDefaultBlockDuration;
  double delay = 0;
  AnimationCurve curve = AnimationCurve::EaseInOut;
  // Only checked for being alive; an empty pointer counts as expired, so the stop callback runs
  // only after setAnimationDelegate was given a live object.
  std::weak_ptr<const void> delegate;
  std::function<void(const std::string&, bool)> stop;
  std::vector<Snapshot> before;
};

struct Entry {
  std::uint64_t id;
  RunningAnimation animation;
  std::weak_ptr<Timer> timer;
};

std::vector<OpenBlock>& openBlocks() {
  static std::vector<OpenBlock> blocks;
  return blocks;
}

std::vector<Entry>& entries() {
  static std::vector<Entry> all;
  return all;
}

// Drops the entries whose timer is gone: fired, or dropped with the run loop's timers.
void prune() {
  std::erase_if(entries(), [](const Entry& e) {
    auto timer = e.timer.lock();
    return !timer || !timer->isValid();
  });
}

void beginBlock(std::optional<std::string> name) {
  assertMainThread();
  OpenBlock block;
  block.name = std::move(name);
  viewregistry::forEach([&](View& view) {
    auto owned = view.weak_from_this();
    // A view not owned by a shared_ptr has an empty weak_from_this and is left out of the
    // animation.
    if (!owned.expired()) block.before.push_back({owned, view.frame, view.transform, view.alpha});
  });
  openBlocks().push_back(std::move(block));
}

std::vector<AnimatedChange> changesSince(const std::vector<Snapshot>& before) {
  std::vector<AnimatedChange> changes;
  for (const auto& snap : before) {
    auto view = snap.view.lock();
    if (!view) continue;
    // Exact comparison: a view whose values were changed and then set back yields no change.
    if (view->frame == snap.frame && view->transform == snap.transform && view->alpha == snap.alpha) continue;
    changes.push_back({view, snap.frame, view->frame, snap.transform, view->transform, snap.alpha, view->alpha});
  }
  return changes;
}

void commitBlock(std::function<void(bool)> completion) {
  assertMainThread();
  // A commit without an open block does nothing and schedules no timer.
  if (openBlocks().empty()) return;
  OpenBlock block = std::move(openBlocks().back());
  openBlocks().pop_back();

  // Ids start at 1 and only grow, so each timer removes only its own entry.
  static std::uint64_t nextId = 1;
  const std::uint64_t id = nextId++;
  RunningAnimation animation{block.name, block.duration, block.delay, block.curve, RunLoop::main().now(),
                             changesSince(block.before)};
  // A delay of 0.5 and a duration of 0.3 fire the timer 0.8 seconds after the commit.
  auto timer = Timer::scheduled(
      Seconds(block.delay + block.duration), false,
      [id, completion = std::move(completion), name = block.name, delegate = block.delegate, stop = block.stop] {
        std::erase_if(entries(), [id](const Entry& e) { return e.id == id; });
        if (completion) completion(true);
        // A block from animateWithDuration has no name, so its stop callback gets an empty string.
        if (stop && !delegate.expired()) stop(name.value_or(""), true);
      });
  // Pruning before the push drops entries whose timers were invalidated without firing.
  prune();
  entries().push_back({id, std::move(animation), timer});
}

// The innermost open block, when a block is open.
OpenBlock* current() { return openBlocks().empty() ? nullptr : &openBlocks().back(); }

}  // namespace

const AnimatedChange* RunningAnimation::changeOf(const View& view) const {
  auto it = std::find_if(changes.begin(), changes.end(),
                         [&](const AnimatedChange& c) { return c.view.lock().get() == &view; });
  return it == changes.end() ? nullptr : &*it;
}

std::vector<RunningAnimation> Animation::running() {
  // Pruned first so the result lists only blocks whose timers are still pending.
  prune();
  std::vector<RunningAnimation> result;
  for (const auto& e : entries()) result.push_back(e.animation);
  return result;
}

void View::animateWithDuration(double duration, const std::function<void()>& animations,
                               std::function<void(bool)> completion) {
  animateWithDuration(duration, 0, AnimationCurve::EaseInOut, animations, std::move(completion));
}

void View::animateWithDuration(double duration, double delay, AnimationCurve curve,
                               const std::function<void()>& animations, std::function<void(bool)> completion) {
  beginBlock(std::nullopt);
  // beginBlock has just pushed a block, so current() is not null here.
  current()->duration = duration;
  current()->delay = delay;
  current()->curve = curve;
  if (animations) animations();
  commitBlock(std::move(completion));
}

void View::beginAnimations(const std::string& animationID) { beginBlock(animationID); }

void View::setAnimationDuration(double duration) {
  // Outside a block the setters change nothing.
  if (auto* block = current()) block->duration = duration;
}

void View::setAnimationDelay(double delay) {
  if (auto* block = current()) block->delay = delay;
}

void View::setAnimationCurve(AnimationCurve curve) {
  if (auto* block = current()) block->curve = curve;
}

void View::setAnimationDelegate(std::weak_ptr<const void> delegate) {
  if (auto* block = current()) block->delegate = std::move(delegate);
}

void View::setAnimationDidStopSelector(std::function<void(const std::string&, bool)> stop) {
  if (auto* block = current()) block->stop = std::move(stop);
}

void View::commitAnimations() { commitBlock({}); }

}  // namespace platform
