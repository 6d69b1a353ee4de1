#pragma once

#include <optional>

#include "platform/ui/View.h"

namespace platform {

enum class ActivityIndicatorStyle { WhiteLarge, White, Gray };

// The spinner. With hidesWhenStopped (the default) it shows only while turning.
class ActivityIndicatorView : public View {
 public:
  explicit ActivityIndicatorView(ActivityIndicatorStyle style = ActivityIndicatorStyle::White, const Rect& frame = {});

  std::string kind() const override { return "spinner"; }

  ActivityIndicatorStyle style;
  bool hidesWhenStopped = true;
  std::optional<Color> color;

  void startAnimating();
  void stopAnimating();
  bool isAnimating() const { return animating_; }

 private:
  bool animating_ = false;
};

}  // namespace platform
