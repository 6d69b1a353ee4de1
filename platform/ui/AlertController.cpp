/*
 * Draws the newer alert as a dimmed full-screen view with a centered white box, and handles a
 * press by dismissing the alert before running the action's handler. The box grows downwards from
 * the optional title and message labels to one button per action, and its final height decides
 * where it is centered. Buttons hold the controller only weakly and reach it through pressAction
 * by index.
 */
#include "platform/ui/AlertController.h"

#include <stdexcept>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace platform {

namespace {

constexpr double kPadding = 16;
constexpr double kLineHeight = 22;
constexpr double kButtonHeight = 44;

std::shared_ptr<Label> boxLabel(const std::string& text, const Font& font, double y) {
  // Each label spans the box less its padding on both sides: 270 minus 32 gives 238.
  auto label = std::make_shared<Label>(Rect{kPadding, y, AlertController::kBoxWidth - 2 * kPadding, kLineHeight});
  label->text = text;
  label->font = font;
  label->numberOfLines = 0;
  label->textAlignment = TextAlignment::Center;
  return label;
}

}  // namespace

AlertController::AlertController(std::optional<std::string> title, std::optional<std::string> message,
                                 AlertControllerStyle style)
    : title(std::move(title)), message(std::move(message)), preferredStyle(style) {
  modalPresentationStyle = ModalPresentationStyle::OverFullScreen;
}

void AlertController::pressAction(std::size_t index) {
  // The action is copied and checked with at() before anything changes, so a bad index throws and
  // the handler stays valid after dismissal.
  const AlertAction action = actions_.at(index);
  if (!presentingViewController()) return;
  // The presenter may let go of this controller while it is dismissed.
  const auto self = shared_from_this();
  dismissViewControllerAnimated(true);
  if (action.handler) action.handler(action);
}

void AlertController::loadView() {
  const Rect screen = Screen::main().bounds();
  auto dimmed = std::make_shared<View>(screen);
  dimmed->backgroundColor = Color{0, 0, 0, 0.4};

  auto box = std::make_shared<View>();
  box->backgroundColor = Color::white();
  box->layer.cornerRadius = 7;
  double y = kPadding;
  if (title) {
    box->addSubview(boxLabel(*title, Font::boldSystemFont(17), y));
    y += kLineHeight;
  }
  if (message) {
    box->addSubview(boxLabel(*message, Font::systemFont(13), y));
    y += kLineHeight;
  }
  y += kPadding;
  std::weak_ptr<ViewController> weakSelf = weak_from_this();
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    auto button = std::make_shared<Button>(Rect{0, y, kBoxWidth, kButtonHeight}, ButtonType::System);
    button->setTitleForState(actions_[i].title, ControlStateNormal);
    button->setTitleColorForState(Color::fromRGB(0, 122, 255), ControlStateNormal);
    button->addTargetActionForControlEvents(
        [weakSelf, i](Control&) {
          if (auto self = std::static_pointer_cast<AlertController>(weakSelf.lock())) self->pressAction(i);
        },
        ControlEventTouchUpInside);
    box->addSubview(button);
    y += kButtonHeight;
  }
  // Title, message and two actions give y = 16 + 22 + 22 + 16 + 44 + 44 = 164; on a 320 by 480
  // screen the box sits at x 25, y 158.
  box->frame = {(screen.width - kBoxWidth) / 2, (screen.height - y) / 2, kBoxWidth, y};
  dimmed->addSubview(box);
  setView(dimmed);
}

}  // namespace platform
