/*
 * Small factories for the views that the payment scenes build in code: a 15-point caption label, a
 * rounded decimal-pad field with a delegate, and a titled button whose touch-up runs a callback.
 * Each returns a new view for the caller to add to its hierarchy.
 */
#include "orders/SceneParts.h"

#include "backend/TitledButton.h"

namespace movira::scene {

std::shared_ptr<platform::Label> caption(const std::string& text, const platform::Rect& frame) {
  auto label = std::make_shared<platform::Label>(frame);
  label->text = text;
  label->font = platform::Font::systemFont(15);
  return label;
}

std::shared_ptr<platform::TextField> numberField(const char* identifier, const platform::Rect& frame,
                                                 std::weak_ptr<platform::TextFieldDelegate> delegate) {
  auto field = std::make_shared<platform::TextField>(frame);
  field->identifier = identifier;
  field->borderStyle = platform::TextBorderStyle::RoundedRect;
  field->keyboardType = platform::KeyboardType::DecimalPad;
  // The delegate arrives as a weak_ptr, so the field does not keep its screen alive.
  field->delegate = std::move(delegate);
  return field;
}

std::shared_ptr<platform::Button> actionButton(const char* identifier, const char* title, const platform::Rect& frame,
                                               std::function<void()> action) {
  auto button = titledButton(identifier, title, frame);
  // The callback is moved into the handler, which ignores the control that fired.
  button->addTargetActionForControlEvents([action = std::move(action)](platform::Control&) { action(); },
                                          platform::ControlEventTouchUpInside);
  return button;
}

}  // namespace movira::scene
