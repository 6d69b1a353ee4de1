#include "console/SeenViews.h"

#include <algorithm>

#include "platform/services/AnnotationView.h"
#include "platform/services/MapView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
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

// A pin's place among the map's annotations; the others keep their place after the pins.
std::size_t annotationIndex(const platform::MapView& map, const platform::View& view) {
  const auto* pin = dynamic_cast<const platform::AnnotationView*>(&view);
  const auto& annotations = map.annotations();
  if (!pin || !pin->annotation) return annotations.size();
  return static_cast<std::size_t>(std::find(annotations.begin(), annotations.end(), pin->annotation) -
                                  annotations.begin());
}

void collect(const std::shared_ptr<platform::View>& view, std::vector<std::shared_ptr<platform::View>>& out) {
  if (isTransparent(*view)) return;
  if (isSeen(*view)) out.push_back(view);
  for (const auto& sub : inReadingOrder(*view)) collect(sub, out);
}

}  // namespace

bool isTransparent(const platform::View& view) { return view.hidden || view.alpha < 0.01; }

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

std::vector<std::shared_ptr<platform::View>> inReadingOrder(const platform::View& view) {
  std::vector<std::shared_ptr<platform::View>> children = view.subviews();
  std::stable_partition(children.begin(), children.end(), [](const auto& child) {
    return dynamic_cast<const platform::NavigationBar*>(child.get()) != nullptr;
  });
  if (dynamic_cast<const platform::TableView*>(&view)) {
    std::stable_sort(children.begin(), children.end(),
                     [](const auto& a, const auto& b) { return a->frame.y < b->frame.y; });
  } else if (const auto* map = dynamic_cast<const platform::MapView*>(&view)) {
    std::stable_sort(children.begin(), children.end(), [map](const auto& a, const auto& b) {
      return annotationIndex(*map, *a) < annotationIndex(*map, *b);
    });
  }
  return children;
}

std::vector<std::shared_ptr<platform::View>> seenViews(const std::shared_ptr<platform::View>& root) {
  std::vector<std::shared_ptr<platform::View>> out;
  if (root) collect(root, out);
  return out;
}

}  // namespace movira
