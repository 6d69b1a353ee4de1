#include "backend/XYZError.h"

#include <memory>

#include "platform/foundation/Timer.h"

namespace movira {

namespace {
constexpr platform::Seconds kShownFor{2.0};
}

XYZError::XYZError(std::optional<std::string> title, std::optional<std::string> message)
    : platform::AlertView(std::move(title), std::move(message), {}, std::nullopt, {}) {}

void XYZError::erroShow() {
  show();
  // The timer holds the alert until it fires; nothing keeps the timer, so no closing is ever called off.
  platform::Timer::scheduled(kShownFor, false,
                             [self = std::static_pointer_cast<XYZError>(shared_from_this())] { self->ErrorHidden(); });
}

void XYZError::ErrorHidden() { dismissWithClickedButtonIndex(0, true); }

}  // namespace movira
