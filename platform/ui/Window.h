#pragma once

#include <memory>
#include <optional>

#include "platform/ui/View.h"

namespace platform {

class ViewController;

// The top of a view tree on the screen. The key window is the one a person acts on and the
// terminal front end draws.
class Window : public View {
 public:
  // As big as the main screen.
  Window();
  explicit Window(const Rect& frame);

  std::string kind() const override { return "window"; }

  std::optional<Color> tintColor;

  const std::shared_ptr<ViewController>& rootViewController() const { return root_; }
  // On a visible window the new root's view is shown at once; otherwise when it becomes visible.
  void setRootViewController(std::shared_ptr<ViewController> controller);
  // The controller a person looks at: the last one presented over the root, else the root.
  std::shared_ptr<ViewController> topPresentedViewController() const;

  void makeKeyAndVisible();
  bool isKeyWindow() const;
  static std::shared_ptr<Window> keyWindow();

 private:
  void showRoot();

  std::shared_ptr<ViewController> root_;
  bool visible_ = false;
};

}  // namespace platform
