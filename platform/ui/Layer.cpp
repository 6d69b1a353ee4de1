/*
 * Keeps the key-frame animations added to a layer, timed on the main run loop's clock; each one
 * counts as running until its start plus its effective duration.
 */
#include "platform/ui/Layer.h"

#include <algorithm>

#include "platform/foundation/RunLoop.h"

namespace platform {

void Layer::addAnimation(const KeyframeAnimation& animation, std::optional<std::string> key) {
  assertMainThread();
  const Seconds now = RunLoop::main().now();
  // Ended animations and the one under the same key go.
  std::erase_if(added_, [&](const LayerAnimation& a) {
    // Pruning here keeps added_ from growing: an animation begun at 1.0 with the default 0.25 goes
    // once now reaches 1.25.
    return (key && a.key == key) || a.beganAt + Seconds(a.animation.effectiveDuration()) <= now;
  });
  added_.push_back({std::move(key), animation, now});
}

std::vector<LayerAnimation> Layer::animations() const {
  const Seconds now = RunLoop::main().now();
  std::vector<LayerAnimation> running;
  std::copy_if(added_.begin(), added_.end(), std::back_inserter(running), [&](const LayerAnimation& a) {
    return a.beganAt + Seconds(a.animation.effectiveDuration()) > now;
  });
  return running;
}

}  // namespace platform
