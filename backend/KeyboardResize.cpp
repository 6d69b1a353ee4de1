/*
 * Reads the keyboard's end-frame height from a notification, and wraps a view change in a named
 * animation block.
 */
#include "backend/KeyboardResize.h"

#include "platform/ui/View.h"

namespace movira {

double keyboardHeight(const platform::Notification& notification) {
  const auto& info = notification.userInfo;
  // Each missing or wrongly typed level of the user info falls back to 0 instead of throwing.
  if (!info.is_object()) return 0;
  const auto end = info.find("UIKeyboardFrameEndUserInfoKey");
  if (end == info.end() || !end->is_object()) return 0;
  const auto height = end->find("height");
  return height != end->end() && height->is_number() ? height->get<double>() : 0;
}

void animateForKeyboard(double duration, const std::function<void()>& change) {
  platform::View::beginAnimations("ResizeForKeyboard");
  platform::View::setAnimationDuration(duration);
  change();
  platform::View::commitAnimations();
}

}  // namespace movira
