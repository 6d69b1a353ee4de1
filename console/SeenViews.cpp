#include "console/SeenViews.h"

#include <algorithm>

#include "platform/services/MapView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

namespace movira {

namespace {

platform::Point contentOffsetOf(const platform::View& view) {
  const auto* scroll = dynamic_cast<const platform::ScrollView*>(&view);
  return scroll ? scroll->contentOffset : platform::Point{};
}

bool overlaps(const platform::Rect& a, const platform::Rect& b) {
  return a.x < b.maxX() && b.x < a.maxX() && a.y < b.maxY() && b.y < a.maxY();
}

void collect(const std::shared_ptr<platform::View>& view, std::vector<std::shared_ptr<platform::View>>& out) {
  if (isTransparent(*view)) return;
  if (isSeen(*view)) out.push_back(view);
  for (const auto& sub : view->subviews()) collect(sub, out);
}

}  // namespace

bool isTransparent(const platform::View& view) { return view.hidden || view.alpha <= 0.01; }

platform::Rect frameOnScreen(const platform::View& view) {
  platform::Rect rect = view.frame;
  for (auto parent = view.superview(); parent; parent = parent->superview()) {
    const platform::Point offset = contentOffsetOf(*parent);
    rect.x += parent->frame.x - offset.x;
    rect.y += parent->frame.y - offset.y;
  }
  return rect;
}

bool isSeen(const platform::View& view) {
  if (!view.isEffectivelyVisible() || view.frame.width <= 0 || view.frame.height <= 0) return false;
  // A person pans a map to reach its pins, so they count as seen wherever the map lies.
  const platform::View* placed = &view;
  for (auto parent = view.superview(); parent; parent = parent->superview())
    if (dynamic_cast<const platform::MapView*>(parent.get())) placed = parent.get();
  return overlaps(frameOnScreen(*placed), platform::Screen::main().bounds());
}

std::vector<std::shared_ptr<platform::View>> seenViews(const std::shared_ptr<platform::View>& root) {
  std::vector<std::shared_ptr<platform::View>> out;
  if (root) collect(root, out);
  return out;
}

}  // namespace movira
