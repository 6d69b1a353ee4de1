#pragma once

#include <memory>
#include <string>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"

namespace testsupport {

// The one navigation stack in the key window, over a plain root screen that stands in for
// the map screen, with a storyboard for the scenes under test.
struct ScreenStack {
  ScreenStack() {
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
  }

  // Pushes a new screen of the scene as a segue would, and lets it appear.
  template <typename Screen = platform::ViewController>
  std::shared_ptr<Screen> push(const std::string& scene) {
    auto screen = std::dynamic_pointer_cast<Screen>(board->instantiateViewControllerWithIdentifier(scene));
    navigation->pushViewController(screen, true);
    platform::RunLoop::main().runUntilIdle();
    return screen;
  }

  std::shared_ptr<platform::Storyboard> board = std::make_shared<platform::Storyboard>();
  std::shared_ptr<platform::ViewController> root = std::make_shared<platform::ViewController>();
  std::shared_ptr<platform::NavigationController> navigation =
      platform::NavigationController::withRootViewController(root);
  std::shared_ptr<platform::Window> window = std::make_shared<platform::Window>();
};

}  // namespace testsupport
