/*
 * Keeps the visible alerts in one process-wide list, oldest first, holding each by shared_ptr so a
 * shown alert stays alive without its creator. show appends, dismissal removes, and the last entry
 * is the topmost, the only one a press reaches. Button titles are stored with the cancel title
 * first when given, which sets the index rules.
 */
#include "platform/ui/AlertView.h"

#include <algorithm>
#include <stdexcept>

#include "platform/foundation/RunLoop.h"

namespace platform {

namespace {

std::vector<std::shared_ptr<AlertView>>& shownAlerts() {
  static std::vector<std::shared_ptr<AlertView>> shown;
  return shown;
}

}  // namespace

AlertView::AlertView(std::optional<std::string> title, std::optional<std::string> message,
                     std::weak_ptr<AlertViewDelegate> delegate, std::optional<std::string> cancelButtonTitle,
                     std::vector<std::string> otherButtonTitles)
    : title(std::move(title)), message(std::move(message)), delegate(std::move(delegate)) {
  if (cancelButtonTitle) {
    buttons_.push_back(*cancelButtonTitle);
    hasCancel_ = true;
  }
  for (auto& other : otherButtonTitles) buttons_.push_back(std::move(other));
}

int AlertView::firstOtherButtonIndex() const {
  const int first = hasCancel_ ? 1 : 0;
  // With a cancel button and no others, first is 1 and the count is 1, so the result is -1.
  return first < numberOfButtons() ? first : -1;
}

const std::string& AlertView::buttonTitleAtIndex(int buttonIndex) const {
  if (buttonIndex < 0 || buttonIndex >= numberOfButtons()) {
    throw std::out_of_range("alert has no button at index " + std::to_string(buttonIndex));
  }
  return buttons_[static_cast<std::size_t>(buttonIndex)];
}

void AlertView::show() {
  assertMainThread();
  if (isVisible()) return;
  // shared_from_this requires the alert to be owned by a shared_ptr before it is shown.
  shownAlerts().push_back(shared_from_this());
}

bool AlertView::isVisible() const {
  const auto& shown = shownAlerts();
  return std::any_of(shown.begin(), shown.end(), [this](const auto& alert) { return alert.get() == this; });
}

void AlertView::dismissWithClickedButtonIndex(int /*buttonIndex*/, bool /*animated*/) {
  assertMainThread();
  std::erase_if(shownAlerts(), [this](const auto& alert) { return alert.get() == this; });
}

void AlertView::pressButton(int buttonIndex) {
  assertMainThread();
  // Called only for its bounds check, so a bad index throws before anything is delivered.
  buttonTitleAtIndex(buttonIndex);
  if (topmostAlert().get() != this) return;
  // The delegate may drop its last reference to the alert while it handles the press.
  const auto self = shared_from_this();
  // The delegate is told before the alert is removed, so during the call it is still visible and
  // topmost.
  if (auto listener = delegate.lock()) listener->alertViewClickedButtonAtIndex(*this, buttonIndex);
  dismissWithClickedButtonIndex(buttonIndex, true);
}

std::vector<std::shared_ptr<AlertView>> AlertView::visibleAlerts() { return shownAlerts(); }

std::shared_ptr<AlertView> AlertView::topmostAlert() {
  const auto& shown = shownAlerts();
  // An empty list gives nullptr, so pressButton on any alert then does nothing.
  return shown.empty() ? nullptr : shown.back();
}

void AlertView::dismissAll() { shownAlerts().clear(); }

}  // namespace platform
