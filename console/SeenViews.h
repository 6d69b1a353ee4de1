#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"

namespace movira {

// The view's frame in the coordinates of the top of its tree (the window, whose frame is the
// screen), following scroll offsets on the way up.
platform::Rect frameOnScreen(const platform::View& view);

// A hidden or fully transparent view hides itself and everything inside it.
bool isTransparent(const platform::View& view);

// Whether a person sees the view itself: not hidden or transparent (nor any ancestor), with
// a size, and at least partly on the screen. A view that slid off the screen, or the
// zero-size web view of a placed call, is not seen. The pins of a map on the screen are seen
// wherever they lie, since the map can be panned to them.
bool isSeen(const platform::View& view);

// The subviews in the order a person reads them: a bar first within its screen, wherever it
// lies in the stacking order; a table's rows from the top; a map's pins in the order of its
// annotations, so that selecting a pin (which brings it to the front) does not renumber them.
std::vector<std::shared_ptr<platform::View>> inReadingOrder(const platform::View& view);

// Every view under root (root included) that a person sees, in reading order, skipping what
// lies inside hidden or transparent views.
std::vector<std::shared_ptr<platform::View>> seenViews(const std::shared_ptr<platform::View>& root);

}  // namespace movira
