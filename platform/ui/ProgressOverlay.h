#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Clock.h"

namespace platform {

// The busy / success / error box in the middle of the screen; one for the whole app.
// Success and error close themselves after their display time on the run loop's clock.
class ProgressOverlay {
 public:
  enum class State { Hidden, Status, Success, Error };

  static constexpr Seconds kDefaultDisplayTime{2.0};

  // Busy with a status text until dismissed. Without letting touches through, the person
  // can do nothing else on the screen meanwhile.
  static void showWithStatus(const std::string& status, bool letTouchesThrough);
  // Success and error let touches through.
  static void showSuccessWithStatus(const std::string& status, std::optional<Seconds> displayTime = std::nullopt);
  static void showErrorWithStatus(const std::string& status, std::optional<Seconds> displayTime = std::nullopt);
  static void dismiss();

  static State state();
  static bool isVisible() { return state() != State::Hidden; }
  // Empty while hidden.
  static std::string status();
  // Whether a person's taps, swipes and typing are held off by the overlay now.
  static bool blocksTouches();
};

}  // namespace platform
