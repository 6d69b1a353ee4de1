/*
 * Builds bar items through three factories and turns an item into the view a bar shows: its custom
 * view as it is, or a system-type button sized from its title whose touch-up runs the item's
 * action. The button holds the item only weakly, so a bar's views never keep its items alive, and
 * the item is passed to its own action as the sender.
 */
#include "platform/ui/BarButtonItem.h"

#include "platform/ui/Button.h"
#include "platform/ui/TextMetrics.h"

namespace platform {

std::shared_ptr<BarButtonItem> BarButtonItem::withTitle(std::string title, BarButtonItemStyle style, Action action) {
  auto item = std::make_shared<BarButtonItem>();
  item->title = std::move(title);
  item->style = style;
  item->action = std::move(action);
  return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withSystemItem(BarButtonSystemItem systemItem, Action action) {
  auto item = std::make_shared<BarButtonItem>();
  item->systemItem = systemItem;
  item->action = std::move(action);
  return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::withCustomView(std::shared_ptr<View> view) {
  auto item = std::make_shared<BarButtonItem>();
  item->customView = std::move(view);
  return item;
}

// Only the two space kinds count; an item with no system item is never a space.
bool BarButtonItem::isSpace() const {
  return systemItem == BarButtonSystemItem::FlexibleSpace || systemItem == BarButtonSystemItem::FixedSpace;
}

namespace {

constexpr double kButtonPadding = 8;
constexpr double kButtonHeight = 30;

}  // namespace

std::shared_ptr<Button> BarButtonItem::barButton(const std::optional<std::string>& title,
                                                 const std::optional<std::string>& image, std::function<void()> press) {
  auto button = std::make_shared<Button>(Rect{}, ButtonType::System);
  button->setTitleForState(title, ControlStateNormal);
  button->setImageForState(image, ControlStateNormal);
  const double textWidth = TextMetrics::width(title.value_or(""), button->titleLabel()->font.size);
  // The width is the title's text width plus padding on both sides: a title measuring 60 gives a
  // frame of 0, 0, 76, 30; a missing title is measured as empty text.
  button->frame = {0, 0, textWidth + 2 * kButtonPadding, kButtonHeight};
  button->addTargetActionForControlEvents([press = std::move(press)](Control&) { press(); },
                                          ControlEventTouchUpInside);
  return button;
}

std::shared_ptr<View> BarButtonItem::itemView(const std::shared_ptr<BarButtonItem>& item) {
  if (item->customView) return item->customView;
  std::weak_ptr<BarButtonItem> weakItem = item;
  auto button = barButton(item->title, item->image, [weakItem] {
    if (auto pressed = weakItem.lock(); pressed && pressed->action) pressed->action(*pressed);
  });
  // The enabled flag is copied once; the button does not follow later changes to the item.
  button->enabled = item->enabled;
  return button;
}

}  // namespace platform
