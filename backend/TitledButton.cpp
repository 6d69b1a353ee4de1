/*
 * Builds a rounded-rect platform button with the given identifier and frame, titled for the normal
 * state.
 */
#include "backend/TitledButton.h"

namespace movira {

std::shared_ptr<platform::Button> titledButton(const char* identifier, const char* title, const platform::Rect& frame) {
  auto button = platform::Button::buttonWithType(platform::ButtonType::RoundedRect);
  button->frame = frame;
  button->identifier = identifier;
  button->setTitleForState(title, platform::ControlStateNormal);
  return button;
}

}  // namespace movira
