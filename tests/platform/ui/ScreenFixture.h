#pragma once

#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UiState.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace platform::uitest {

// Every life-cycle call of the screens of one test, in order, as "name.call".
using Journal = std::vector<std::string>;

// A screen that writes its life cycle into the journal and takes the keys it is told of.
class JournalScreen : public ViewController {
 public:
  JournalScreen(std::string name, std::shared_ptr<Journal> journal)
      : name(std::move(name)), journal_(std::move(journal)) {}

  void viewDidLoad() override { note("load"); }
  void viewWillAppear(bool) override { note("willAppear"); }
  void viewDidAppear(bool) override { note("didAppear"); }
  void viewWillDisappear(bool) override { note("willDisappear"); }
  void viewDidDisappear(bool) override { note("didDisappear"); }

  void setValueForKey(const std::string& key, const std::any& value) override {
    if (key != "courierTel" && key != "courName") {
      ViewController::setValueForKey(key, value);
      return;
    }
    values[key] = std::any_cast<std::string>(value);
    note("set " + key);
  }

  const std::string name;
  std::map<std::string, std::string> values;

 private:
  void note(const std::string& call) { journal_->push_back(name + "." + call); }
  std::shared_ptr<Journal> journal_;
};

// Starts each test from a fresh screen and leaves none behind.
class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { resetUiState(); }
  void TearDown() override { resetUiState(); }

  std::shared_ptr<JournalScreen> screen(const std::string& name) {
    return std::make_shared<JournalScreen>(name, journal);
  }

  // Puts the controller on screen as the key window's root.
  std::shared_ptr<Window> showInWindow(const std::shared_ptr<ViewController>& root) {
    window = std::make_shared<Window>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    return window;
  }

  // The journal since the last call.
  Journal takeJournal() {
    Journal taken;
    taken.swap(*journal);
    return taken;
  }

  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
  std::shared_ptr<Window> window;
};

}  // namespace platform::uitest
