#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"

namespace platform {

// The bar at the top of a navigation controller. It shows the top screen's item: the left
// item (or the platform's back button), the title view (or the title) in the middle and
// the right item. Each sits in a slot view placed by the bar, so the item's own frame stays
// as the screen set it.
class NavigationBar : public View {
 public:
  static constexpr double kTop = 20;  // under the status bar
  static constexpr double kHeight = 44;
  static constexpr double kMargin = 8;
  static constexpr double kTitleFontSize = 17;

  // What every bar shows unless it has its own value (set once at start-up).
  struct Appearance {
    std::optional<std::string> backgroundImage;
  };
  static Appearance& appearance();

  NavigationBar();

  std::string kind() const override { return "navigationBar"; }

  std::optional<std::string> backgroundImage;
  std::optional<std::string> currentBackgroundImage() const;

  // With a previous item and no left item or hiding of its own, the top item gets a back
  // button titled after the previous item; pressing it runs back.
  void showItem(const std::shared_ptr<NavigationItem>& top, const std::shared_ptr<NavigationItem>& previous,
                std::function<void()> back);

 private:
  void layoutItems();
  std::shared_ptr<View> backButton(const NavigationItem& previous) const;
  std::shared_ptr<View> titleLabel(const std::string& title) const;
  void place(const std::shared_ptr<View>& content, const std::string& slotName, double x);

  std::weak_ptr<NavigationItem> top_;
  std::weak_ptr<NavigationItem> previous_;
  std::function<void()> back_;
};

}  // namespace platform
