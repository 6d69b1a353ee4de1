/*
 * Runs a screen's life cycle: loadView makes the view lazily and viewDidLoad announces it once,
 * and appearance moves through will/did pairs passed on to appearanceChild. Presentation state
 * lives on the container root, the top of the parent chain, so any child asks through it. The root
 * holds its presented controller strongly and is known to it only weakly. Presenting and
 * dismissing wrap the view swaps in appearance calls and run the completion at once, animated or
 * not.
 */
#include "platform/ui/ViewController.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <typeinfo>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"

namespace platform {

ViewController::ViewController() = default;
ViewController::~ViewController() = default;

std::shared_ptr<View> ViewController::view() {
  assertMainThread();
  if (!view_) {
    loadView();
    // A loadView override that sets no view is a programming error, and viewDidLoad runs only once
    // a view exists.
    if (!view_) throw std::logic_error(typeName() + ": loadView did not set a view");
    viewDidLoad();
  }
  return view_;
}

void ViewController::setView(std::shared_ptr<View> view) { view_ = std::move(view); }

void ViewController::loadView() { setView(std::make_shared<View>(Screen::main().bounds())); }

std::shared_ptr<NavigationController> ViewController::navigationController() const {
  // The search starts at the parent, so a navigation controller is never its own.
  for (auto p = parent_.lock(); p; p = p->parent_.lock()) {
    if (auto navigation = std::dynamic_pointer_cast<NavigationController>(p)) return navigation;
  }
  return nullptr;
}

std::shared_ptr<ViewController> ViewController::containerRoot() {
  auto root = shared_from_this();
  while (auto up = root->parent_.lock()) root = up;
  return root;
}

std::shared_ptr<const ViewController> ViewController::containerRoot() const {
  auto root = shared_from_this();
  while (auto up = root->parent_.lock()) root = up;
  return root;
}

std::shared_ptr<ViewController> ViewController::presentedViewController() const {
  return containerRoot()->presented_;
}

std::shared_ptr<ViewController> ViewController::presentingViewController() const {
  return containerRoot()->presenting_.lock();
}

void ViewController::presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                                           std::function<void()> completion) {
  assertMainThread();
  if (!controller) throw std::logic_error(typeName() + ": presenting no controller");
  auto host = containerRoot();
  if (host->presented_) {
    logLine("Warning: Attempt to present " + controller->typeName() + " on " + host->typeName() +
            " which is already presenting " + host->presented_->typeName());
    return;
  }
  if (!host->isOnScreen()) {
    logLine("Warning: Attempt to present " + controller->typeName() + " on " + host->typeName() +
            " whose view is not in the window hierarchy!");
    return;
  }
  // A controller that is a child, is already presented or is already showing cannot be presented
  // again.
  if (controller->parent_.lock() || controller->presenting_.lock() || controller->isOnScreen()) {
    throw std::logic_error("Application tried to present modally an active controller " + controller->typeName());
  }
  host->presented_ = controller;
  controller->presenting_ = host;

  const auto hostView = host->view();
  const auto container = hostView->superview();
  const auto shownView = controller->view();
  // The presented view fills the host view's superview, or the screen when the host view has none.
  shownView->setFrame(container ? container->bounds() : Screen::main().bounds());
  const bool covers = controller->modalPresentationStyle == ModalPresentationStyle::FullScreen;

  // Only a full-screen presentation takes the host off screen; over full screen, the host keeps
  // its state. Both will- calls come before the views swap and both did- calls after.
  if (covers) host->beginAppearanceTransition(false, animated);
  controller->beginAppearanceTransition(true, animated);
  // With no container the transitions still run, but the presented view is placed nowhere.
  if (container) {
    container->addSubview(shownView);
    if (covers) hostView->removeFromSuperview();
  }
  if (covers) host->endAppearanceTransition();
  controller->endAppearanceTransition();
  if (completion) completion();
}

void ViewController::dismissViewControllerAnimated(bool animated, std::function<void()> completion) {
  assertMainThread();
  auto host = containerRoot();
  // Called on a presenter, this dismisses what it shows. Called on a presented controller, its
  // presenter dismisses it and everything above it. With neither, nothing happens and the
  // completion does not run.
  if (host->presented_) {
    host->dismissPresented(animated);
  } else if (auto presenter = host->presenting_.lock()) {
    presenter->dismissPresented(animated);
  } else {
    return;
  }
  if (completion) completion();
}

// Takes away the whole chain presented above this controller; only what is on screen gets
// disappearance calls, and this controller comes back when it had gone.
void ViewController::dismissPresented(bool animated) {
  std::vector<std::shared_ptr<ViewController>> chain;  // top first
  // Each link goes to the front, so for A presenting B presenting C, A's chain reads C, B.
  for (auto p = presented_; p; p = p->presented_) chain.insert(chain.begin(), p);

  for (const auto& p : chain) {
    p->beingDismissed_ = true;
    if (p->isOnScreen()) p->beginAppearanceTransition(false, animated);
  }
  // This controller comes back only when it was taken off screen, as by a full-screen
  // presentation.
  const bool returns = !isOnScreen();
  if (returns) beginAppearanceTransition(true, animated);

  // This controller's view comes back where the lowest presented view that is still shown lies.
  const auto shown = std::find_if(chain.rbegin(), chain.rend(), [](const auto& p) { return p->view()->superview(); });
  if (shown != chain.rend() && !view()->superview()) {
    const auto shownView = (*shown)->view();
    const auto container = shownView->superview();
    const auto& siblings = container->subviews();
    const auto at = std::find(siblings.begin(), siblings.end(), shownView) - siblings.begin();
    container->insertSubviewAtIndex(view(), static_cast<std::size_t>(at));
  }
  for (const auto& p : chain) {
    p->view()->removeFromSuperview();
    p->presenting_.reset();
    p->presented_.reset();
  }
  // Links are cleared before the did- calls, so those callbacks already see the chain gone.
  presented_.reset();

  for (const auto& p : chain) {
    // Controllers that got no will-disappear are in neither transitional state, so this end does
    // nothing for them.
    p->endAppearanceTransition();
    p->beingDismissed_ = false;
  }
  if (returns) endAppearanceTransition();
}

void ViewController::performSegueWithIdentifier(const std::string& identifier, const std::any& sender) {
  assertMainThread();
  auto board = storyboard_.lock();
  if (!board) {
    throw std::logic_error(typeName() + " has no segue with identifier '" + identifier +
                           "': it was not made by a storyboard");
  }
  board->performSegue(shared_from_this(), identifier, sender);
}

void ViewController::setValueForKey(const std::string& key, const std::any& /*value*/) {
  throw std::logic_error(typeName() + " setValueForKey: this class is not key value coding-compliant for the key " +
                         key);
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
  if (appearing) {
    // A repeat call in the same direction returns here and never reaches the child either.
    if (isOnScreen()) return;
    appearance_ = Appearance::Appearing;
    transitionAnimated_ = animated;
    viewWillAppear(animated);
  } else {
    if (!isOnScreen()) return;
    appearance_ = Appearance::Disappearing;
    transitionAnimated_ = animated;
    viewWillDisappear(animated);
  }
  if (auto child = appearanceChild()) child->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition() {
  if (appearance_ == Appearance::Appearing) {
    appearance_ = Appearance::Appeared;
    // The did- call reports the animated flag given to the matching will- call.
    viewDidAppear(transitionAnimated_);
  } else if (appearance_ == Appearance::Disappearing) {
    appearance_ = Appearance::Disappeared;
    viewDidDisappear(transitionAnimated_);
  } else {
    return;
  }
  if (auto child = appearanceChild()) child->endAppearanceTransition();
}

bool ViewController::isOnScreen() const {
  return appearance_ == Appearance::Appearing || appearance_ == Appearance::Appeared;
}

std::string ViewController::typeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : mangled;
  // The demangling call allocates its buffer with malloc, and free also accepts the null it
  // returns on failure.
  std::free(demangled);
  // Screens are known by their class name alone.
  if (const auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
  return name;
}

}  // namespace platform
