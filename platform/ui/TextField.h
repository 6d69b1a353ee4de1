#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/TextInput.h"

namespace platform {

class TextField;

// Every operation is optional; the defaults are what the platform does without a delegate.
class TextFieldDelegate {
 public:
  virtual ~TextFieldDelegate() = default;
  virtual bool textFieldShouldBeginEditing(TextField&) { return true; }
  virtual void textFieldDidBeginEditing(TextField&) {}
  virtual bool textFieldShouldEndEditing(TextField&) { return true; }
  virtual void textFieldDidEndEditing(TextField&) {}
  virtual bool textFieldShouldChangeCharactersInRangeReplacementString(TextField&, TextRange, const std::string&) {
    return true;
  }
  virtual bool textFieldShouldClear(TextField&) { return true; }
  virtual bool textFieldShouldReturn(TextField&) { return true; }
};

enum class ClearButtonMode { Never, WhileEditing, UnlessEditing, Always };
enum class TextBorderStyle { None, Line, Bezel, RoundedRect };

// A one-line editable text. Editing begins when it becomes first responder.
class TextField : public Control, public TextInput {
 public:
  explicit TextField(const Rect& frame = {}) : Control(frame) {}

  std::string kind() const override { return "textField"; }

  std::optional<std::string> placeholder;
  Font font = Font::systemFont(17);
  Color textColor = Color::black();
  TextAlignment textAlignment = TextAlignment::Left;
  bool adjustsFontSizeToFitWidth = false;
  double minimumFontSize = 0;
  ClearButtonMode clearButtonMode = ClearButtonMode::Never;
  TextBorderStyle borderStyle = TextBorderStyle::None;
  bool secureTextEntry = false;
  std::weak_ptr<TextFieldDelegate> delegate;

  // The font as drawn: shrunk to fit the width when the field adjusts its size.
  Font displayedFont() const;
  // Whether the clear button is on screen now.
  bool showsClearButton() const;
  bool isEditing() const { return isFirstResponder(); }

  bool canBecomeFirstResponder() const override { return enabled; }
  bool acceptsEditing() const override { return enabled && isFirstResponder(); }
  bool shouldChangeText(TextRange range, const std::string& replacement) override;
  // The clear button's and the return key's questions to the delegate.
  bool shouldClear();
  bool shouldReturn();

 protected:
  bool shouldBecomeFirstResponder() override;
  bool shouldResignFirstResponder() override;
  void didBecomeFirstResponder() override;
  void didResignFirstResponder() override;
  void textDidChange() override;

 private:
  std::shared_ptr<TextFieldDelegate> liveDelegate() const { return delegate.lock(); }
};

}  // namespace platform
