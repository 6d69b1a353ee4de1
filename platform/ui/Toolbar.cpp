/*
 * Lays a toolbar's items out left to right: one pass measures fixed widths and counts flexible
 * spaces, and a second places the button views.
 */
#include "platform/ui/Toolbar.h"

#include <algorithm>

namespace platform {

namespace {

constexpr double kMargin = 8;

bool isFlexible(const BarButtonItem& item) { return item.systemItem == BarButtonSystemItem::FlexibleSpace; }

}  // namespace

void Toolbar::setItems(std::vector<std::shared_ptr<BarButtonItem>> items) {
  items_ = std::move(items);
  while (!subviews().empty()) subviews().back()->removeFromSuperview();

  std::vector<std::shared_ptr<View>> views;
  double fixedWidth = 2 * kMargin;
  int flexible = 0;
  for (const auto& item : items_) {
    views.push_back(item->isSpace() ? nullptr : BarButtonItem::itemView(item));
    if (isFlexible(*item)) {
      ++flexible;
    } else {
      fixedWidth += views.back() ? views.back()->frame.width : item->width;
    }
  }
  // Flexible spaces split what the margins, buttons and fixed spaces leave, never below zero. A
  // 320-wide bar with buttons of 60 and 40 around one flexible space has fixedWidth 116, so the
  // space gets 204 and the second button starts at 272.
  const double flexibleWidth = flexible > 0 ? std::max(0.0, frame.width - fixedWidth) / flexible : 0;

  double x = kMargin;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const auto& view = views[i];
    if (!view) {
      x += isFlexible(*items_[i]) ? flexibleWidth : items_[i]->width;
      continue;
    }
    view->frame = {x, (frame.height - view->frame.height) / 2, view->frame.width, view->frame.height};
    addSubview(view);
    x += view->frame.width;
  }
}

}  // namespace platform
