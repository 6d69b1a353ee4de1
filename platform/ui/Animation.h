#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Layer.h"

namespace platform {

class View;

// One view's animated values: where they were when the block began and where they end.
struct AnimatedChange {
  std::weak_ptr<View> view;
  Rect fromFrame;
  Rect toFrame;
  AffineTransform fromTransform;
  AffineTransform toTransform;
  double fromAlpha = 1;
  double toAlpha = 1;
};

// A committed animation block (View::animateWithDuration or begin/commit) whose end has not
// yet come on the main run loop's clock.
struct RunningAnimation {
  // The named block's identifier; none for animateWithDuration.
  std::optional<std::string> name;
  double duration = 0;
  double delay = 0;
  AnimationCurve curve = AnimationCurve::EaseInOut;
  Seconds beganAt{0};
  std::vector<AnimatedChange> changes;

  const AnimatedChange* changeOf(const View& view) const;
};

class Animation {
 public:
  // A named block that sets no duration of its own lasts this long.
  static constexpr double kDefaultBlockDuration = 0.2;

  static std::vector<RunningAnimation> running();
};

}  // namespace platform
