#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

namespace platform {
namespace {

// What a worker must hand to the main thread: debug builds stop the program on the spot
// instead of letting it race the main thread.
TEST(MainThreadDeathTest, TouchingTheScreenFromAWorkerStopsADebugBuild) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    std::string what;
    std::function<void()> touch;
  };
  // Made on the main thread; only the touch happens on the worker.
  auto view = std::make_shared<View>();
  auto field = std::make_shared<TextField>();
  auto table = std::make_shared<TableView>();
  auto button = std::make_shared<Button>();
  auto alert = std::make_shared<AlertView>("温馨提示", "消息", std::weak_ptr<AlertViewDelegate>{}, "确定",
                                           std::vector<std::string>{});
  auto navigation = NavigationController::withRootViewController(std::make_shared<ViewController>());
  const std::vector<Case> cases{
      {"adding a view", [&] { view->addSubview(std::make_shared<View>()); }},
      {"taking the keyboard", [&] { field->becomeFirstResponder(); }},
      {"reloading a table", [&] { table->reloadData(); }},
      {"sending a button's actions", [&] { button->sendActionsForControlEvents(ControlEventTouchUpInside); }},
      {"showing an alert", [&] { alert->show(); }},
      {"hiding the navigation bar", [&] { navigation->setNavigationBarHidden(true, false); }},
      {"animating", [] { View::animateWithDuration(0.35, [] {}); }},
  };
  for (const auto& c : cases) {
    EXPECT_DEBUG_DEATH(std::thread(c.touch).join(), "main thread only") << c.what;
  }
}

}  // namespace
}  // namespace platform
