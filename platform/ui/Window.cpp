/*
 * A window is a root view that starts hidden and shows its root controller's view only once it is
 * made key and visible. The key window sits as a weak pointer in one static slot, so the slot
 * never keeps a window alive and reads as empty once that window dies.
 */
#include "platform/ui/Window.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"

namespace platform {

namespace {

std::weak_ptr<Window>& keyWindowSlot() {
  static std::weak_ptr<Window> key;
  return key;
}

}  // namespace

Window::Window() : Window(Screen::main().bounds()) {}

Window::Window(const Rect& frame) : View(frame) { hidden = true; }

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
  assertMainThread();
  if (controller == root_) return;
  // The old root's view is detached, with its disappearance calls, only if it still hangs in this
  // window.
  if (root_ && root_->isViewLoaded() && root_->view()->superview().get() == this) {
    root_->beginAppearanceTransition(false, false);
    root_->view()->removeFromSuperview();
    root_->endAppearanceTransition();
  }
  root_ = std::move(controller);
  if (visible_) showRoot();
}

void Window::showRoot() {
  if (!root_) return;
  const auto rootView = root_->view();
  rootView->setFrame(bounds());
  root_->beginAppearanceTransition(true, false);
  addSubview(rootView);
  root_->endAppearanceTransition();
}

void Window::makeKeyAndVisible() {
  assertMainThread();
  // shared_from_this requires the window to be owned by a shared_ptr.
  keyWindowSlot() = std::static_pointer_cast<Window>(shared_from_this());
  hidden = false;
  if (visible_) return;
  visible_ = true;
  showRoot();
}

bool Window::isKeyWindow() const { return keyWindowSlot().lock().get() == this; }

std::shared_ptr<Window> Window::keyWindow() { return keyWindowSlot().lock(); }

std::shared_ptr<ViewController> Window::topPresentedViewController() const {
  auto top = root_;
  while (top && top->presentedViewController()) top = top->presentedViewController();
  return top;
}

}  // namespace platform
