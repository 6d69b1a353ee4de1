/*
 * Keeps a recognizer's actions and runs them in turn when it fires.
 */
#include "platform/ui/GestureRecognizer.h"

namespace platform {

GestureRecognizer::GestureRecognizer(Action action) { addTarget(std::move(action)); }

void GestureRecognizer::addTarget(Action action) {
  if (action) actions_.push_back(std::move(action));
}

void GestureRecognizer::fire(GestureState newState) {
  state = newState;
  // The state is set first so the actions read it; the recognizer must be owned by a shared
  // pointer.
  auto keepAlive = shared_from_this();
  // A copy: an action may add targets.
  const auto actions = actions_;
  for (const auto& action : actions) action(*this);
}

}  // namespace platform
