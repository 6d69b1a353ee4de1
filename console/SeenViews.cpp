/*
 * Decides which views a person sees on the screen and the order in which they read them.
 * frameOnScreen adds up each ancestor's frame origin less its scroll offset, and isSeen tests
 * visibility, size and overlap with the screen bounds, judging a view inside a map by the map's
 * place. inReadingOrder reorders one view's subviews. seenViews walks the tree depth first through
 * inReadingOrder, cutting off hidden or transparent subtrees and collecting each seen view before
 * its children.
 */
#include "console/SeenViews.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "platform/services/AnnotationView.h"
#include "platform/services/MapView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ScrollView.h"

namespace movira {

namespace {

// A view that does not scroll shifts its subviews by its frame origin alone.
platform::Point contentOffsetOf(const platform::View& view) {
  const auto* scroll = dynamic_cast<const platform::ScrollView*>(&view);
  return scroll ? scroll->contentOffset : platform::Point{};
}

// Strict comparisons: rects that only touch do not overlap, e.g. one spanning x 0 to 100 and one
// starting at x 100.
bool overlaps(const platform::Rect& a, const platform::Rect& b) {
  return a.x < b.maxX() && b.x < a.maxX() && a.y < b.maxY() && b.y < a.maxY();
}

// The map's pins in the order of its annotations, the other views after them as they stand:
// each view's place is looked up once, so that the ordering is O(n log n).
void orderPins(const platform::MapView& map, std::vector<std::shared_ptr<platform::View>>& children) {
  // Each pin's place is its annotation's index. A view with no annotation, or one not in the map's
  // list, gets annotations.size(), so it sorts after every pin. The stable sort keeps such views
  // in their old order. Example: annotations [A, B] and children [pinB, label, pinA] get places 1,
  // 2, 0 and become [pinA, pinB, label].
  const auto& annotations = map.annotations();
  std::unordered_map<const platform::PointAnnotation*, std::size_t> places;
  places.reserve(annotations.size());
  for (std::size_t i = 0; i < annotations.size(); ++i) places.emplace(annotations[i].get(), i);
  const auto placeOf = [&](const platform::View& view) {
    const auto* pin = dynamic_cast<const platform::AnnotationView*>(&view);
    if (!pin || !pin->annotation) return annotations.size();
    const auto found = places.find(pin->annotation.get());
    return found == places.end() ? annotations.size() : found->second;
  };
  std::vector<std::pair<std::size_t, std::shared_ptr<platform::View>>> placed;
  placed.reserve(children.size());
  // Each child is moved out here, and every slot is refilled below, so the vector keeps its size.
  for (auto& child : children) placed.emplace_back(placeOf(*child), std::move(child));
  std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < placed.size(); ++i) children[i] = std::move(placed[i].second);
}

// A view that is not seen (off the screen or of zero size) is still descended into, so its
// children can be collected on their own merits; only transparency prunes the subtree.
void collect(const std::shared_ptr<platform::View>& view, std::vector<std::shared_ptr<platform::View>>& out) {
  if (isTransparent(*view)) return;
  if (isSeen(*view)) out.push_back(view);
  for (const auto& sub : inReadingOrder(*view)) collect(sub, out);
}

}  // namespace

// An alpha below 0.01 counts as fully transparent.
bool isTransparent(const platform::View& view) { return view.hidden || view.alpha < 0.01; }

// Every ancestor up to the top contributes its own frame origin. Example: y 50 inside a scroll
// view at y 100 scrolled by 30 gives 50 + 100 - 30 = 120, before the higher ancestors add theirs.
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
  // The loop keeps overwriting placed as it climbs, so the outermost map around the view decides.
  for (auto parent = view.superview(); parent; parent = parent->superview())
    if (dynamic_cast<const platform::MapView*>(parent.get())) placed = parent.get();
  return overlaps(frameOnScreen(*placed), platform::Screen::main().bounds());
}

std::vector<std::shared_ptr<platform::View>> inReadingOrder(const platform::View& view) {
  std::vector<std::shared_ptr<platform::View>> children = view.subviews();
  // Navigation bars move to the front; the stable partition keeps the order within both groups.
  std::stable_partition(children.begin(), children.end(), [](const auto& child) {
    return dynamic_cast<const platform::NavigationBar*>(child.get()) != nullptr;
  });
  // Rows are sorted by their frame's y; rows with equal y keep their subview order.
  if (dynamic_cast<const platform::TableView*>(&view)) {
    std::stable_sort(children.begin(), children.end(),
                     [](const auto& a, const auto& b) { return a->frame.y < b->frame.y; });
  } else if (const auto* map = dynamic_cast<const platform::MapView*>(&view)) {
    orderPins(*map, children);
  }
  return children;
}

// A null root yields an empty list.
std::vector<std::shared_ptr<platform::View>> seenViews(const std::shared_ptr<platform::View>& root) {
  std::vector<std::shared_ptr<platform::View>> out;
  if (root) collect(root, out);
  return out;
}

}  // namespace movira
