#pragma once

#include <memory>

#include "platform/ui/Button.h"

namespace movira {

// The platform's standard rounded button with a title, as the scenes place them.
std::shared_ptr<platform::Button> titledButton(const char* identifier, const char* title, const platform::Rect& frame);

}  // namespace movira
