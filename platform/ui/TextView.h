/*
 * Declares a multi-line text view that takes the keyboard when editable, and the delegate protocol
 * it consults around editing. The view gets its responder hooks from View and its text-change
 * hooks from TextInput, and each hook defers to the delegate when one is set. Every delegate
 * default matches having no delegate.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/ui/TextInput.h"
#include "platform/ui/View.h"

namespace platform {

class TextView;

// Every operation is optional; the defaults are what the platform does without a delegate.
class TextViewDelegate {
 public:
  virtual ~TextViewDelegate() = default;
  virtual bool textViewShouldBeginEditing(TextView&) { return true; }
  virtual void textViewDidBeginEditing(TextView&) {}
  virtual bool textViewShouldEndEditing(TextView&) { return true; }
  virtual void textViewDidEndEditing(TextView&) {}
  virtual bool textViewShouldChangeTextInRangeReplacementText(TextView&, TextRange, const std::string&) {
    return true;
  }
  virtual void textViewDidChange(TextView&) {}
};

// A text of many lines; editable ones take the keyboard when tapped.
class TextView : public View, public TextInput {
 public:
  explicit TextView(const Rect& frame = {}) : View(frame) {}

  std::string kind() const override { return "textView"; }

  Font font = Font::systemFont(12);
  Color textColor = Color::black();
  TextAlignment textAlignment = TextAlignment::Left;
  bool editable = true;
  // Held weakly: the view never keeps its delegate alive, and a delegate that has gone counts as
  // none.
  std::weak_ptr<TextViewDelegate> delegate;

  bool canBecomeFirstResponder() const override { return editable; }
  // Editing needs both the editable flag and the keyboard, so an editable view that does not hold
  // the keyboard takes no input.
  bool acceptsEditing() const override { return editable && isFirstResponder(); }
  bool shouldChangeText(TextRange range, const std::string& replacement) override;

 protected:
  bool shouldBecomeFirstResponder() override;
  bool shouldResignFirstResponder() override;
  void didBecomeFirstResponder() override;
  void didResignFirstResponder() override;
  void textDidChange() override;

 private:
  std::shared_ptr<TextViewDelegate> liveDelegate() const { return delegate.lock(); }
};

}  // namespace platform
