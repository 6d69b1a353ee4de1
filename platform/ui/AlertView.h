#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class AlertView;

class AlertViewDelegate {
 public:
  virtual ~AlertViewDelegate() = default;
  virtual void alertViewClickedButtonAtIndex(AlertView& alertView, int buttonIndex) = 0;
};

// The system's modal message box. Button index 0 is the cancel button when there is one and
// the other buttons count on from 1; without a cancel button they count from 0.
class AlertView : public std::enable_shared_from_this<AlertView> {
 public:
  AlertView(std::optional<std::string> title, std::optional<std::string> message,
            std::weak_ptr<AlertViewDelegate> delegate, std::optional<std::string> cancelButtonTitle,
            std::vector<std::string> otherButtonTitles);

  std::optional<std::string> title;
  std::optional<std::string> message;
  std::weak_ptr<AlertViewDelegate> delegate;
  int tag = 0;

  int numberOfButtons() const { return static_cast<int>(buttons_.size()); }
  // -1 without a cancel button.
  int cancelButtonIndex() const { return hasCancel_ ? 0 : -1; }
  int firstOtherButtonIndex() const;
  // Throws std::out_of_range for an index that has no button.
  const std::string& buttonTitleAtIndex(int buttonIndex) const;

  // Puts the alert on top of the visible ones; showing a visible alert changes nothing.
  void show();
  bool isVisible() const;
  // The code's own dismissal: the alert goes without telling the delegate.
  void dismissWithClickedButtonIndex(int buttonIndex, bool animated);
  // A person presses a button: the delegate hears of it, then the alert goes. Only the
  // topmost alert can be pressed: pressing one that is hidden or covered by a later alert
  // does nothing. An index without a button throws std::out_of_range.
  void pressButton(int buttonIndex);

  // What is on screen, topmost last.
  static std::vector<std::shared_ptr<AlertView>> visibleAlerts();
  static std::shared_ptr<AlertView> topmostAlert();
  // Takes every alert off the screen (between tests).
  static void dismissAll();

 private:
  std::vector<std::string> buttons_;
  bool hasCancel_ = false;
};

}  // namespace platform
