#pragma once

#include <optional>
#include <string>

#include "platform/ui/AlertView.h"

namespace movira {

// A message without buttons that closes itself 2 seconds after each showing.
class XYZError : public platform::AlertView {
 public:
  explicit XYZError(std::optional<std::string> title = std::nullopt, std::optional<std::string> message = std::nullopt);

  // Shows the message and schedules its closing on the run loop's clock.
  void erroShow();
  void ErrorHidden();
};

}  // namespace movira
