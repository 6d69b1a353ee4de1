/*
 * Keeps a control's targets with their event masks and derives its state mask from its flags.
 */
#include "platform/ui/Control.h"

#include "platform/foundation/RunLoop.h"

namespace platform {

void Control::addTargetActionForControlEvents(Action action, unsigned events) {
  if (action) targets_.push_back({std::move(action), events});
}

void Control::sendActionsForControlEvents(unsigned events) {
  assertMainThread();
  // Keeps the control alive if an action drops its last owner; targets an action adds run only
  // from the next send.
  auto keepAlive = shared_from_this();
  // A copy: an action may add targets.
  const auto targets = targets_;
  for (const auto& target : targets)
    if (target.events & events) target.action(*this);
}

unsigned Control::state() const {
  unsigned s = ControlStateNormal;
  if (highlighted) s |= ControlStateHighlighted;
  if (!enabled) s |= ControlStateDisabled;
  if (selected) s |= ControlStateSelected;
  return s;
}

}  // namespace platform
