#pragma once

#include <memory>
#include <optional>

#include "platform/ui/Geometry.h"

namespace platform {

class View;

// The on-screen keyboard: up while a view is first responder, at the bottom of the main
// screen, with the responder's input accessory view on top of it. Showing and hiding post
// "UIKeyboardWillShowNotification" / "UIKeyboardDidShowNotification" and the hide pair,
// with the end frame under "UIKeyboardFrameEndUserInfoKey" as {"x","y","width","height"}.
class Keyboard {
 public:
  static constexpr double kHeight = 216;
  static constexpr double kAnimationDuration = 0.25;

  static std::shared_ptr<View> firstResponder();
  static bool isVisible() { return firstResponder() != nullptr; }
  // The responder's input accessory view, placed just above the keys while shown.
  static std::shared_ptr<View> accessoryView();
  // The keys and the accessory while shown; just below the screen while hidden.
  static Rect frame();

 private:
  friend class View;
  static void setResponder(View& responder);
  static void clearResponder();
  // From the given frame, or from below the screen when the keyboard was down.
  static void postShow(const std::optional<Rect>& begin);
  static void postHide(const Rect& shownFrame);
};

}  // namespace platform
