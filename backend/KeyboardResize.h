#pragma once

#include <functional>

#include "platform/foundation/NotificationCenter.h"

namespace movira {

// The height of the keyboard's end frame that a keyboard notification carries; 0 without one.
double keyboardHeight(const platform::Notification& notification);

// Makes the change in the animation block "ResizeForKeyboard" of the given length, the block
// in which screens move a box out of the keyboard's way and back.
void animateForKeyboard(double duration, const std::function<void()>& change);

}  // namespace movira
