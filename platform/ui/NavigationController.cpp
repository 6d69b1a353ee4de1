/*
 * Keeps the stack of screens as owned controllers, each naming this controller as its parent while
 * it is on the stack. Push and pop change stack_ first. Then switchTop loads the new top's view,
 * sends the appearance calls when on screen, and calls installTop, which updates the bar's items
 * and leaves only the top view under the bar. The bar exists from construction, but it joins the
 * container only in loadView, so until then installTop just updates the bar.
 */
#include "platform/ui/NavigationController.h"

#include <algorithm>
#include <stdexcept>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Screen.h"

namespace platform {

std::shared_ptr<NavigationController> NavigationController::withRootViewController(
    std::shared_ptr<ViewController> root) {
  auto navigation = std::make_shared<NavigationController>();
  navigation->pushViewController(std::move(root), false);
  return navigation;
}

std::shared_ptr<ViewController> NavigationController::topViewController() const {
  return stack_.empty() ? nullptr : stack_.back();
}

void NavigationController::pushViewController(std::shared_ptr<ViewController> controller, bool animated) {
  assertMainThread();
  if (!controller) throw std::logic_error("pushing no view controller");
  // Any controller that already has a parent, here or elsewhere, is refused, so each controller's
  // parent_ names one container at a time.
  if (std::find(stack_.begin(), stack_.end(), controller) != stack_.end() || controller->parentViewController()) {
    throw std::logic_error("Pushing the same view controller instance (" + controller->typeName() +
                           ") more than once is not supported");
  }
  const auto from = topViewController();
  controller->parent_ = weak_from_this();
  stack_.push_back(std::move(controller));
  switchTop(from, animated);
}

std::shared_ptr<ViewController> NavigationController::popViewControllerAnimated(bool animated) {
  assertMainThread();
  if (stack_.size() < 2) return nullptr;
  auto popped = stack_.back();
  stack_.pop_back();
  // The popped controller is passed as from, and its parent is cleared only after the transition,
  // so it still has this parent during its disappearance calls.
  switchTop(popped, animated);
  popped->parent_.reset();
  return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewControllerAnimated(bool animated) {
  assertMainThread();
  if (stack_.size() < 2) return {};
  // Example: with stack A, B, C the answer is B, C, and the transition runs from C straight to A,
  // so B gets no appearance calls.
  std::vector<std::shared_ptr<ViewController>> popped(stack_.begin() + 1, stack_.end());
  stack_.resize(1);
  switchTop(popped.back(), animated);
  for (const auto& controller : popped) controller->parent_.reset();
  return popped;
}

void NavigationController::setNavigationBarHidden(bool hidden, bool /*animated*/) {
  assertMainThread();
  bar_->hidden = hidden;
}

void NavigationController::loadView() {
  auto container = std::make_shared<View>(Screen::main().bounds());
  container->autoresizingMask = AutoresizingFlexibleWidth | AutoresizingFlexibleHeight;
  bar_->frame = {0, NavigationBar::kTop, container->frame.width, NavigationBar::kHeight};
  bar_->autoresizingMask = AutoresizingFlexibleWidth;
  container->addSubview(bar_);
  setView(container);
  installTop();
}

// From the old top to the current one: the new top's view loads first, then the will- and
// did- calls while the stack is on screen.
void NavigationController::switchTop(const std::shared_ptr<ViewController>& from, bool animated) {
  const auto to = topViewController();
  // The arriving view loads only once the container exists, so installTop can place it.
  if (isViewLoaded()) to->view();
  // No calls are sent when there was no previous top, as on the root push, or when the top did not
  // change.
  const bool onScreen = isOnScreen() && from && from != to;
  if (onScreen) {
    from->beginAppearanceTransition(false, animated);
    to->beginAppearanceTransition(true, animated);
  }
  installTop();
  if (onScreen) {
    from->endAppearanceTransition();
    to->endAppearanceTransition();
  }
}

// Only the top screen's view lies in the container, under the bar.
void NavigationController::installTop() {
  showTopItem();
  if (!isViewLoaded()) return;
  const auto container = view();
  const auto topView = stack_.empty() ? nullptr : stack_.back()->view();
  const auto shown = container->subviews();
  for (const auto& subview : shown) {
    // The loop runs over a copy of the subviews taken before any removal; only the bar and the top
    // view stay.
    if (subview != bar_ && subview != topView) subview->removeFromSuperview();
  }
  if (topView && topView->superview() != container) {
    topView->setFrame(container->bounds());
    // Index 0 keeps the bar above the screen's view; the view is sized to the container only when
    // it is newly added.
    container->insertSubviewAtIndex(topView, 0);
  }
}

void NavigationController::showTopItem() {
  const auto top = topViewController();
  const auto previous = stack_.size() > 1 ? stack_[stack_.size() - 2] : nullptr;
  std::weak_ptr<ViewController> weakSelf = weak_from_this();
  // The back action holds the controller weakly, since the bar that stores it is owned by this
  // controller.
  bar_->showItem(top ? top->sharedNavigationItem() : nullptr, previous ? previous->sharedNavigationItem() : nullptr,
                 [weakSelf] {
                   if (auto self = std::static_pointer_cast<NavigationController>(weakSelf.lock())) {
                     self->popViewControllerAnimated(true);
                   }
                 });
}

}  // namespace platform
