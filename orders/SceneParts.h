#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

namespace movira::scene {

// Below the status bar and the navigation bar.
inline constexpr double kTop = 64;

// A caption beside a field.
std::shared_ptr<platform::Label> caption(const std::string& text, const platform::Rect& frame);
// A bordered field for numbers with the screen as its delegate.
std::shared_ptr<platform::TextField> numberField(const char* identifier, const platform::Rect& frame,
                                                 std::weak_ptr<platform::TextFieldDelegate> delegate);
// A titled button that sends the action when tapped.
std::shared_ptr<platform::Button> actionButton(const char* identifier, const char* title, const platform::Rect& frame,
                                               std::function<void()> action);

}  // namespace movira::scene
