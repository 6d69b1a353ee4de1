#pragma once

#include <memory>
#include <vector>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/View.h"

namespace platform {

enum class BarStyle { Default, Black };

// A bar of items, left to right.
class Toolbar : public View {
 public:
  explicit Toolbar(const Rect& frame = {}) : View(frame) {}

  std::string kind() const override { return "toolbar"; }

  BarStyle barStyle = BarStyle::Default;
  std::vector<std::shared_ptr<BarButtonItem>> items;
};

}  // namespace platform
