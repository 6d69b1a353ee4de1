#pragma once

#include <functional>
#include <vector>

#include "platform/ui/View.h"

namespace platform {

enum ControlEvents : unsigned {
  ControlEventTouchDown = 1 << 0,
  ControlEventTouchUpInside = 1 << 6,
  ControlEventValueChanged = 1 << 12,
  ControlEventEditingDidBegin = 1 << 16,
  ControlEventEditingChanged = 1 << 17,
  ControlEventEditingDidEnd = 1 << 18,
  ControlEventEditingDidEndOnExit = 1 << 19,
};

enum ControlState : unsigned {
  ControlStateNormal = 0,
  ControlStateHighlighted = 1 << 0,
  ControlStateDisabled = 1 << 1,
  ControlStateSelected = 1 << 2,
};

enum class ContentVerticalAlignment { Center, Top, Bottom, Fill };

// A view that sends actions for events; a disabled control sends nothing a person causes.
class Control : public View {
 public:
  using Action = std::function<void(Control& sender)>;

  explicit Control(const Rect& frame = {}) : View(frame) {}

  std::string kind() const override { return "control"; }

  bool enabled = true;
  bool selected = false;
  bool highlighted = false;
  ContentVerticalAlignment contentVerticalAlignment = ContentVerticalAlignment::Center;

  // The action runs for each of the events (a mask of ControlEvents).
  void addTargetActionForControlEvents(Action action, unsigned events);
  void sendActionsForControlEvents(unsigned events);
  // A mask of ControlState.
  unsigned state() const;

 private:
  struct Target {
    Action action;
    unsigned events;
  };
  std::vector<Target> targets_;
};

}  // namespace platform
