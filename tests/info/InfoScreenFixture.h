#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/MainStoryboard.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"
#include "support/TestHttpServer.h"

namespace movira::infotest {

// An information screen as the app reaches it: pushed over a plain screen in the key
// window's navigation stack, with the back end on the loopback.
class InfoScreenTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::Settings::set("MOVIRA_SERVER_URL", server.baseUrl());
    registerMainStoryboard(*board);
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
  }

  template <typename Screen>
  std::shared_ptr<Screen> open(const std::string& scene) {
    auto screen = std::dynamic_pointer_cast<Screen>(board->instantiateViewControllerWithIdentifier(scene));
    navigation->pushViewController(screen, true);
    return screen;
  }

  // A screen on top and gone again: the screen under it appears once more.
  void appearAgain() {
    navigation->pushViewController(std::make_shared<platform::ViewController>(), false);
    navigation->popViewControllerAnimated(false);
  }

  testsupport::TestHttpServer server;
  std::shared_ptr<platform::Storyboard> board = std::make_shared<platform::Storyboard>();
  std::shared_ptr<platform::ViewController> below = std::make_shared<platform::ViewController>();
  std::shared_ptr<platform::NavigationController> navigation =
      platform::NavigationController::withRootViewController(below);
  std::shared_ptr<platform::Window> window = std::make_shared<platform::Window>();
};

}  // namespace movira::infotest
