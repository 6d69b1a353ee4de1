/*
 * Lets a one-line text field ask its optional delegate before editing steps and tell it after
 * them. Each should-question answers yes when the delegate is unset or expired. Beginning and
 * ending editing tell the delegate first and then send the matching control event to the field's
 * targets; every text change sends the editing-changed event.
 */
#include "platform/ui/TextField.h"

#include "platform/ui/TextMetrics.h"

namespace platform {

Font TextField::displayedFont() const {
  Font shown = font;
  // Example: ten ASCII characters at size 17 measure 93.5; in an 80-wide frame the size becomes
  // about 14.5, unless minimumFontSize is larger.
  if (adjustsFontSizeToFitWidth) shown.size = TextMetrics::fittingFontSize(text, font.size, frame.width, minimumFontSize);
  return shown;
}

bool TextField::showsClearButton() const {
  // An empty text never shows the button, whatever the mode.
  if (text.empty()) return false;
  switch (clearButtonMode) {
    case ClearButtonMode::Never: return false;
    case ClearButtonMode::WhileEditing: return isEditing();
    case ClearButtonMode::UnlessEditing: return !isEditing();
    case ClearButtonMode::Always: return true;
  }
  // Reached only for a value outside the listed modes.
  return false;
}

bool TextField::shouldChangeText(TextRange range, const std::string& replacement) {
  auto d = liveDelegate();
  return !d || d->textFieldShouldChangeCharactersInRangeReplacementString(*this, range, replacement);
}

bool TextField::shouldClear() {
  auto d = liveDelegate();
  return !d || d->textFieldShouldClear(*this);
}

bool TextField::shouldReturn() {
  auto d = liveDelegate();
  return !d || d->textFieldShouldReturn(*this);
}

bool TextField::shouldBecomeFirstResponder() {
  auto d = liveDelegate();
  return !d || d->textFieldShouldBeginEditing(*this);
}

bool TextField::shouldResignFirstResponder() {
  auto d = liveDelegate();
  return !d || d->textFieldShouldEndEditing(*this);
}

void TextField::didBecomeFirstResponder() {
  // The delegate hears of the start before the control's targets do.
  if (auto d = liveDelegate()) d->textFieldDidBeginEditing(*this);
  sendActionsForControlEvents(ControlEventEditingDidBegin);
}

void TextField::didResignFirstResponder() {
  if (auto d = liveDelegate()) d->textFieldDidEndEditing(*this);
  sendActionsForControlEvents(ControlEventEditingDidEnd);
}

void TextField::textDidChange() { sendActionsForControlEvents(ControlEventEditingChanged); }

}  // namespace platform
