/*
 * Forwards the text view's editing questions and events to its delegate while one still lives.
 * With no delegate, each question answers yes so the view edits freely, and each event is dropped.
 */
#include "platform/ui/TextView.h"

namespace platform {

bool TextView::shouldChangeText(TextRange range, const std::string& replacement) {
  auto d = liveDelegate();
  return !d || d->textViewShouldChangeTextInRangeReplacementText(*this, range, replacement);
}

bool TextView::shouldBecomeFirstResponder() {
  auto d = liveDelegate();
  return !d || d->textViewShouldBeginEditing(*this);
}

bool TextView::shouldResignFirstResponder() {
  auto d = liveDelegate();
  return !d || d->textViewShouldEndEditing(*this);
}

void TextView::didBecomeFirstResponder() {
  if (auto d = liveDelegate()) d->textViewDidBeginEditing(*this);
}

void TextView::didResignFirstResponder() {
  if (auto d = liveDelegate()) d->textViewDidEndEditing(*this);
}

void TextView::textDidChange() {
  if (auto d = liveDelegate()) d->textViewDidChange(*this);
}

}  // namespace platform
