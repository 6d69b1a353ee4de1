#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

class BarButtonItem;
class View;

// What a screen shows in the navigation bar while it is on top. The bar redraws when an
// item it shows changes.
class NavigationItem {
 public:
  const std::string& title() const { return title_; }
  void setTitle(std::string title);
  // Shown in the middle of the bar in place of the title.
  const std::shared_ptr<View>& titleView() const { return titleView_; }
  void setTitleView(std::shared_ptr<View> view);
  // A left item takes the place of the platform's own back item.
  const std::shared_ptr<BarButtonItem>& leftBarButtonItem() const { return left_; }
  void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item);
  const std::shared_ptr<BarButtonItem>& rightBarButtonItem() const { return right_; }
  void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item);

  // Set by the bar that shows the item; empty when no bar shows it.
  std::function<void()> onChange;

 private:
  void changed();

  std::string title_;
  std::shared_ptr<View> titleView_;
  std::shared_ptr<BarButtonItem> left_;
  std::shared_ptr<BarButtonItem> right_;
};

}  // namespace platform
