#pragma once

#include "platform/ui/Geometry.h"

namespace platform {

// The device's display. The phone this app targets is 320 x 568 points; a test or the
// terminal front end may pretend another size.
class Screen {
 public:
  static constexpr Size kDefaultSize{320, 568};

  static Screen& main();

  Rect bounds() const { return {0, 0, size_.width, size_.height}; }
  void setSize(Size size) { size_ = size; }

 private:
  Screen() = default;
  Size size_ = kDefaultSize;
};

}  // namespace platform
