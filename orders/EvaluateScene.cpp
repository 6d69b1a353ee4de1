#include "orders/EvaluateScene.h"

#include <memory>
#include <string>

#include "backend/TitledButton.h"
#include "orders/EvaluateViewController.h"
#include "orders/SendExpressScene.h"
#include "platform/foundation/WhileAlive.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "sending/StarTable.h"

namespace movira {

namespace {

using platform::Rect;

// Below the navigation bar and the status bar.
constexpr double kTop = 64;

std::shared_ptr<platform::Label> caption(const char* text, const Rect& frame) {
  auto label = std::make_shared<platform::Label>(frame);
  label->text = text;
  label->font = platform::Font::systemFont(14);
  return label;
}

}  // namespace

// The stars under a caption, the three questions' captions to the left of where the screen
// puts the questions, the comment box under them and the submit button at the bottom.
void EvaluateViewController::loadView() {
  const Rect screen = platform::Screen::main().bounds();
  auto root = std::make_shared<platform::View>(screen);
  root->backgroundColor = platform::Color::white();

  root->addSubview(caption("总体评价", {8, kTop + 8, 70, 22}));
  int index = 0;
  for (auto* star : {&starView1, &starView2, &starView3, &starView4, &starView5}) {
    *star = std::make_shared<platform::ImageView>(Rect{78.0 + index * 24, kTop + 8, 20, 20}, StarTable::kEmptyStar);
    (*star)->identifier = "starView" + std::to_string(++index);
    root->addSubview(*star);
  }
  double y = 140;
  for (const char* question : {"服务态度", "取件速度", "专业程度"}) {
    root->addSubview(caption(question, {8, y, 68, 22}));
    y += 59;
  }

  PeopleAddviceTextView = std::make_shared<platform::TextView>(Rect{7, 320, 306, 100});
  PeopleAddviceTextView->identifier = "PeopleAddviceTextView";
  PeopleAddviceTextView->font = platform::Font::systemFont(14);

  submitButton = titledButton("submitButton", "提交评价", {(screen.width - 200) / 2, 440, 200, 44});
  submitButton->addTargetActionForControlEvents(
      platform::whileAlive(self(), &EvaluateViewController::SubmitEvaluatePress), platform::ControlEventTouchUpInside);
  root->addSubview(submitButton);
  setView(root);
}

void registerEvaluateScene(platform::Storyboard& storyboard) {
  storyboard.registerScene(kEvaluateScene, [] { return std::make_shared<EvaluateViewController>(); });
}

}  // namespace movira
