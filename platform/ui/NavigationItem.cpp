/*
 * Each setter stores its value first and then calls onChange, if a bar has set one, so the bar
 * rebuilds with the new value already in place.
 */
#include "platform/ui/NavigationItem.h"

namespace platform {

void NavigationItem::setTitle(std::string title) {
  title_ = std::move(title);
  changed();
}

void NavigationItem::setTitleView(std::shared_ptr<View> view) {
  titleView_ = std::move(view);
  changed();
}

void NavigationItem::setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item) {
  left_ = std::move(item);
  changed();
}

void NavigationItem::setRightBarButtonItem(std::shared_ptr<BarButtonItem> item) {
  right_ = std::move(item);
  changed();
}

void NavigationItem::changed() {
  if (onChange) onChange();
}

}  // namespace platform
