/*
 * Tracks the first responder in one weak slot and derives the keyboard from it: it is visible
 * exactly while the slot points at a live view, and it sits on the bottom of the main screen,
 * raised by the height of the responder's accessory view. View sets and clears the responder
 * through the friend methods, then calls postShow or postHide to send the will and did pair with
 * the begin and end frames.
 */
#include "platform/ui/Keyboard.h"

#include <string>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/View.h"

namespace platform {

namespace {

std::weak_ptr<View>& responderSlot() {
  // Weak, so a responder view destroyed without resigning makes the keyboard read as hidden
  // instead of being kept alive.
  static std::weak_ptr<View> responder;
  return responder;
}

Json rectJson(const Rect& r) { return {{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}}; }

double accessoryHeight(const std::shared_ptr<View>& accessory) { return accessory ? accessory->frame.height : 0; }

void post(const std::string& phase, const Rect& begin, const Rect& end) {
  const Json info = {{"UIKeyboardFrameBeginUserInfoKey", rectJson(begin)},
                     {"UIKeyboardFrameEndUserInfoKey", rectJson(end)},
                     {"UIKeyboardAnimationDurationUserInfoKey", Keyboard::kAnimationDuration}};
  auto& center = NotificationCenter::defaultCenter();
  center.post("UIKeyboardWill" + phase + "Notification", nullptr, info);
  center.post("UIKeyboardDid" + phase + "Notification", nullptr, info);
}

Rect belowScreen(double height) {
  const Rect screen = Screen::main().bounds();
  return {0, screen.height, screen.width, height};
}

}  // namespace

std::shared_ptr<View> Keyboard::firstResponder() { return responderSlot().lock(); }

std::shared_ptr<View> Keyboard::accessoryView() {
  auto input = std::dynamic_pointer_cast<TextInput>(firstResponder());
  return input ? input->inputAccessoryView : nullptr;
}

Rect Keyboard::frame() {
  if (!isVisible()) return belowScreen(kHeight);
  const Rect screen = Screen::main().bounds();
  // Example: on a 320 x 568 screen with a 44-point accessory, the height is 260 and the frame is
  // {0, 308, 320, 260}.
  const double height = kHeight + accessoryHeight(accessoryView());
  return {0, screen.height - height, screen.width, height};
}

void Keyboard::setResponder(View& responder) { responderSlot() = responder.weak_from_this(); }

void Keyboard::clearResponder() { responderSlot().reset(); }

void Keyboard::postShow(const std::optional<Rect>& begin) {
  const Rect shown = frame();
  if (auto accessory = accessoryView()) accessory->frame = {0, shown.y, shown.width, accessory->frame.height};
  // With no begin frame, the keys start just below the screen at the full shown height, accessory
  // included.
  post("Show", begin.value_or(belowScreen(shown.height)), shown);
}

// The hidden end frame keeps the shown height, so the frame only moves down.
void Keyboard::postHide(const Rect& shownFrame) { post("Hide", shownFrame, belowScreen(shownFrame.height)); }

}  // namespace platform
