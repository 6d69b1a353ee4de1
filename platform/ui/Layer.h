#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/ui/Geometry.h"

namespace platform {

// How an animation's pace changes over its time.
enum class AnimationCurve { EaseInOut, EaseIn, EaseOut, Linear };

// A key-frame animation of a layer property ("transform"): values[i] is reached at
// keyTimes[i] (fractions of the duration); timingFunctions[i] paces the segment after it.
struct KeyframeAnimation {
  static constexpr double kDefaultDuration = 0.25;

  std::string keyPath;
  std::vector<AffineTransform> values;
  std::vector<double> keyTimes;
  std::vector<AnimationCurve> timingFunctions;
  // Unset takes the platform's default.
  std::optional<double> duration;

  double effectiveDuration() const { return duration.value_or(kDefaultDuration); }
};

struct LayerAnimation {
  std::optional<std::string> key;
  KeyframeAnimation animation;
  Seconds beganAt;
};

// The drawing side of a view: its corners and border, and the key-frame animations added to it.
class Layer {
 public:
  double cornerRadius = 0;
  bool masksToBounds = false;
  double borderWidth = 0;
  std::optional<Color> borderColor;

  // Starts now on the main run loop's clock; an animation under an existing key replaces it.
  void addAnimation(const KeyframeAnimation& animation, std::optional<std::string> key = std::nullopt);
  // The animations whose time has not yet run out.
  std::vector<LayerAnimation> animations() const;

 private:
  std::vector<LayerAnimation> added_;
};

}  // namespace platform
