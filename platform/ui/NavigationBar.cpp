/*
 * Builds the bar's contents from the item on top. showItem keeps weak references to the top and
 * previous items along with the back action, hooks the top item's onChange so later edits lay the
 * bar out again, and then lays it out. Each layout drops every subview and rebuilds up to three
 * slot views (left, title, right). Each slot wraps its content at a computed x and is centred
 * vertically in the bar.
 */
#include "platform/ui/NavigationBar.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"

namespace platform {

namespace {

const char* const kBackTitle = "Back";

}  // namespace

NavigationBar::Appearance& NavigationBar::appearance() {
  static Appearance shared;
  return shared;
}

NavigationBar::NavigationBar() : View(Rect{0, kTop, 320, kHeight}) {}

std::optional<std::string> NavigationBar::currentBackgroundImage() const {
  return backgroundImage ? backgroundImage : appearance().backgroundImage;
}

void NavigationBar::showItem(const std::shared_ptr<NavigationItem>& top, const std::shared_ptr<NavigationItem>& previous,
                             std::function<void()> back) {
  // The item shown before loses its hook, so edits to a screen no longer on top leave this bar
  // alone; the same item keeps its hook.
  if (auto shown = top_.lock(); shown && shown != top) shown->onChange = nullptr;
  top_ = top;
  previous_ = previous;
  back_ = std::move(back);
  if (top) {
    std::weak_ptr<View> weakSelf = weak_from_this();
    // Captures the bar weakly; once the bar is gone, the hook does nothing.
    top->onChange = [weakSelf] {
      if (auto self = std::static_pointer_cast<NavigationBar>(weakSelf.lock())) self->layoutItems();
    };
  }
  layoutItems();
}

void NavigationBar::layoutItems() {
  while (!subviews().empty()) subviews().back()->removeFromSuperview();
  const auto top = top_.lock();
  if (!top) return;

  std::shared_ptr<View> left;
  if (top->leftBarButtonItem()) {
    left = BarButtonItem::itemView(top->leftBarButtonItem());
  } else if (auto previous = previous_.lock(); previous) {
    left = backButton(*previous);
  }
  if (left) place(left, "navigationBarLeft", kMargin);

  const auto middle = top->titleView() ? top->titleView() : titleLabel(top->title());
  // Centred: a 100-point title in a 320-point bar goes at x 110.
  if (middle) place(middle, "navigationBarTitle", (frame.width - middle->frame.width) / 2);

  if (top->rightBarButtonItem()) {
    const auto right = BarButtonItem::itemView(top->rightBarButtonItem());
    // Right-aligned: a 60-point item in a 320-point bar sits at x 252.
    place(right, "navigationBarRight", frame.width - kMargin - right->frame.width);
  }
}

std::shared_ptr<View> NavigationBar::backButton(const NavigationItem& previous) const {
  const std::string title = previous.title().empty() ? kBackTitle : previous.title();
  // Captures a copy of back_ as it is at layout time; a later showItem lays out again and builds a
  // new button.
  auto button = BarButtonItem::barButton(title, std::nullopt, [back = back_] {
    if (back) back();
  });
  button->identifier = "navigationBack";
  return button;
}

std::shared_ptr<View> NavigationBar::titleLabel(const std::string& title) const {
  if (title.empty()) return nullptr;
  auto label = std::make_shared<Label>(Rect{0, 0, TextMetrics::width(title, kTitleFontSize), kHeight});
  label->text = title;
  label->font = Font::boldSystemFont(kTitleFontSize);
  label->textAlignment = TextAlignment::Center;
  return label;
}

void NavigationBar::place(const std::shared_ptr<View>& content, const std::string& slotName, double x) {
  auto slot = std::make_shared<View>(
      Rect{x, (kHeight - content->frame.height) / 2, content->frame.width, content->frame.height});
  slot->identifier = slotName;
  slot->addSubview(content);
  addSubview(slot);
}

}  // namespace platform
