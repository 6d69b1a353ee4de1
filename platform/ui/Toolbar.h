#pragma once

#include <memory>
#include <vector>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/View.h"

namespace platform {

enum class BarStyle { Default, Black };

// A bar of items, left to right: buttons as wide as their titles, fixed spaces of their
// width, and flexible spaces that share what room is left.
class Toolbar : public View {
 public:
  explicit Toolbar(const Rect& frame = {}) : View(frame) {}
  std::string kind() const override { return "toolbar"; }

  BarStyle barStyle = BarStyle::Default;

  const std::vector<std::shared_ptr<BarButtonItem>>& items() const { return items_; }
  // Replaces the items and lays out their views.
  void setItems(std::vector<std::shared_ptr<BarButtonItem>> items);

 private:
  std::vector<std::shared_ptr<BarButtonItem>> items_;
};

}  // namespace platform
