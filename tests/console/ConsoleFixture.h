#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "console/CommandParser.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace movira::consoletest {

// A window showing one plain screen that each test fills with views.
class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_shared<platform::Window>();
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
  }

  template <typename V>
  std::shared_ptr<V> add(const platform::Rect& frame, const std::string& identifier = "") {
    auto view = std::make_shared<V>(frame);
    view->identifier = identifier;
    screen->view()->addSubview(view);
    return view;
  }

  std::shared_ptr<platform::ViewController> screen = std::make_shared<platform::ViewController>();
  std::shared_ptr<platform::Window> window;
};

// Rows titled "row N", each with a button "open" of its own.
class NumberedRows : public platform::TableViewDataSource {
 public:
  explicit NumberedRows(int count) : count_(count) {}
  int tableViewNumberOfRowsInSection(platform::TableView&, int) override { return count_; }
  std::shared_ptr<platform::TableViewCell> tableViewCellForRowAtIndexPath(
      platform::TableView&, const platform::IndexPath& indexPath) override;

 private:
  int count_;
};

// The reason a CommandError gives, or a failure when none was thrown.
template <typename Action>
std::string refusal(Action action) {
  try {
    action();
  } catch (const CommandError& error) {
    return error.what();
  }
  ADD_FAILURE() << "the command was carried out";
  return "";
}

}  // namespace movira::consoletest
