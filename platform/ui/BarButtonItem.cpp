#include "platform/ui/BarButtonItem.h"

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

bool BarButtonItem::isSpace() const {
  return systemItem == BarButtonSystemItem::FlexibleSpace || systemItem == BarButtonSystemItem::FixedSpace;
}

}  // namespace platform
