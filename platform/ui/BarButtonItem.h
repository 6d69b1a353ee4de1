#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.h"

namespace platform {

class Button;

enum class BarButtonItemStyle { Plain, Bordered, Done };
enum class BarButtonSystemItem { Done, Cancel, Edit, Save, Add, FlexibleSpace, FixedSpace, Refresh, Action };

// An entry of a toolbar or a navigation bar: a titled or system button, a space, or a
// custom view (which then takes the touches itself).
class BarButtonItem {
 public:
  using Action = std::function<void(BarButtonItem& sender)>;

  static std::shared_ptr<BarButtonItem> withTitle(std::string title, BarButtonItemStyle style, Action action);
  static std::shared_ptr<BarButtonItem> withSystemItem(BarButtonSystemItem item, Action action = {});
  static std::shared_ptr<BarButtonItem> withCustomView(std::shared_ptr<View> view);

  std::optional<std::string> title;
  std::optional<std::string> image;
  BarButtonItemStyle style = BarButtonItemStyle::Plain;
  std::optional<BarButtonSystemItem> systemItem;
  std::shared_ptr<View> customView;
  // The width of a fixed space; 0 for the item's own width.
  double width = 0;
  bool enabled = true;
  int tag = 0;
  Action action;

  // A space only takes room; it is not a button.
  bool isSpace() const;

  // The item as a bar shows it: its custom view, or a button that runs its action while the
  // item lives.
  static std::shared_ptr<View> itemView(const std::shared_ptr<BarButtonItem>& item);
  // A bar's plain button, as wide as its title.
  static std::shared_ptr<Button> barButton(const std::optional<std::string>& title,
                                           const std::optional<std::string>& image, std::function<void()> press);
};

}  // namespace platform
