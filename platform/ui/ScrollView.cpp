/*
 * Keeps content offsets between the inset-adjusted minimum and maximum.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>

namespace platform {

Point ScrollView::maximumContentOffset() const {
  const Point low = minimumContentOffset();
  // Example: content 1000 high with a bottom inset of 20 in a 400-high frame gives 620; content
  // shorter than the frame falls back to the minimum.
  return {std::max(low.x, contentSize.width + contentInset.right - frame.width),
          std::max(low.y, contentSize.height + contentInset.bottom - frame.height)};
}

void ScrollView::setContentOffset(Point offset) {
  const Point low = minimumContentOffset();
  const Point high = maximumContentOffset();
  contentOffset = {std::clamp(offset.x, low.x, high.x), std::clamp(offset.y, low.y, high.y)};
  layoutIfNeeded();
}

}  // namespace platform
