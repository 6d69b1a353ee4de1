#pragma once

#include <memory>
#include <vector>

#include "platform/ui/NavigationBar.h"
#include "platform/ui/ViewController.h"

namespace platform {

// A stack of screens under one navigation bar. Transitions complete at once, animated or
// not; while the stack is on screen the leaving and the arriving screen get will- and then
// did- calls, and the arriving one's view loads first.
class NavigationController : public ViewController {
 public:
  static std::shared_ptr<NavigationController> withRootViewController(std::shared_ptr<ViewController> root);

  const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return stack_; }
  std::shared_ptr<ViewController> topViewController() const;

  // Throws std::logic_error for a controller that is already in a stack.
  void pushViewController(std::shared_ptr<ViewController> controller, bool animated);
  // The root stays: popping it answers nothing.
  std::shared_ptr<ViewController> popViewControllerAnimated(bool animated);
  // Answers the screens taken off, bottom first.
  std::vector<std::shared_ptr<ViewController>> popToRootViewControllerAnimated(bool animated);

  const std::shared_ptr<NavigationBar>& navigationBar() const { return bar_; }
  bool isNavigationBarHidden() const { return bar_->hidden; }
  void setNavigationBarHidden(bool hidden, bool animated);

  void loadView() override;

 protected:
  std::shared_ptr<ViewController> appearanceChild() const override { return topViewController(); }

 private:
  void switchTop(const std::shared_ptr<ViewController>& from, bool animated);
  void installTop();
  void showTopItem();

  std::vector<std::shared_ptr<ViewController>> stack_;
  std::shared_ptr<NavigationBar> bar_ = std::make_shared<NavigationBar>();
};

}  // namespace platform
