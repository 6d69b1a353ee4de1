#pragma once

#include "platform/ui/View.h"

namespace platform {

// A view whose content may be larger than itself; contentOffset is the content's point
// shown at the view's top left corner.
class ScrollView : public View {
 public:
  explicit ScrollView(const Rect& frame = {}) : View(frame) {}

  std::string kind() const override { return "scrollView"; }

  Size contentSize;
  Point contentOffset;
  EdgeInsets contentInset;
  bool scrollEnabled = true;
  bool showsHorizontalScrollIndicator = true;
  bool showsVerticalScrollIndicator = true;

  // Moves the content, kept within its size, and lays it out again.
  void setContentOffset(Point offset);
  // The offsets that keep the content (with its insets) filling the view.
  Point maximumContentOffset() const;
  Point minimumContentOffset() const { return {-contentInset.left, -contentInset.top}; }
};

}  // namespace platform
