#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ViewController.h"

namespace platform {

enum class AlertControllerStyle { Alert, ActionSheet };
enum class AlertActionStyle { Default, Cancel, Destructive };

struct AlertAction {
  std::string title;
  AlertActionStyle style = AlertActionStyle::Default;
  std::function<void(const AlertAction&)> handler;
};

// The newer system alert: a controller presented over the screen, with one button per action.
class AlertController : public ViewController {
 public:
  static constexpr double kBoxWidth = 270;

  AlertController(std::optional<std::string> title, std::optional<std::string> message, AlertControllerStyle style);

  std::optional<std::string> title;
  std::optional<std::string> message;
  const AlertControllerStyle preferredStyle;

  void addAction(AlertAction action) { actions_.push_back(std::move(action)); }
  const std::vector<AlertAction>& actions() const { return actions_; }

  // A person presses an action's button: the alert goes away, then the handler runs.
  // Pressing an alert that is not presented does nothing; an index without an action
  // throws std::out_of_range.
  void pressAction(std::size_t index);

  // A dimmed screen with a box of the title, the message and one button per action.
  void loadView() override;

 private:
  std::vector<AlertAction> actions_;
};

}  // namespace platform
