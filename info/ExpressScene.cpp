/*
 * Lays out the tracking screen in code, top to bottom: the waybill field, the scan button, the
 * company button, the search button and the read-only result text. A company list container is
 * added last so it lies over the middle. Buttons call their handlers through whileAlive on
 * touch-up-inside. The field and the table report to the view itself as delegate and data source.
 */
#include "info/ExpressScene.h"

#include <memory>

#include "backend/TitledButton.h"
#include "info/ExpressView.h"
#include "platform/foundation/WhileAlive.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"

namespace movira {

namespace {

using platform::Rect;

// Below the navigation bar and the status bar.
constexpr double kTop = 64;
constexpr double kRowHeight = 44;

}  // namespace

// The number field with the scan button, the company button, the search button and the
// result; the company list lies over them while it shows.
void ExpressView::loadView() {
  const Rect screen = platform::Screen::main().bounds();
  auto root = std::make_shared<platform::View>(screen);
  root->backgroundColor = platform::Color::white();
  auto self = std::static_pointer_cast<ExpressView>(shared_from_this());
  // Captures root and self by reference, so it is used only while loadView runs; it wires the
  // member on touch-up-inside and adds the button to root.
  const auto action = [&](const std::shared_ptr<platform::Button>& button, void (ExpressView::*member)()) {
    button->addTargetActionForControlEvents(platform::whileAlive(self, member), platform::ControlEventTouchUpInside);
    root->addSubview(button);
  };

  numCardTextFeild = std::make_shared<platform::TextField>(Rect{10, kTop + 16, 220, 40});
  numCardTextFeild->identifier = "numCardTextFeild";
  numCardTextFeild->borderStyle = platform::TextBorderStyle::RoundedRect;
  numCardTextFeild->placeholder = "请输入运单号";
  numCardTextFeild->delegate = self;
  root->addSubview(numCardTextFeild);

  action(titledButton("scanButton", "扫描", {240, kTop + 16, 70, 40}), &ExpressView::ScanBtnPress);

  // The label showing the chosen company is put into this button later, in viewDidLoad.
  changButton = platform::Button::buttonWithType(platform::ButtonType::Custom);
  changButton->frame = {10, kTop + 66, 300, 40};
  changButton->identifier = "changButton";
  action(changButton, &ExpressView::changStyle);

  action(titledButton("searchButton", "查询", {10, kTop + 116, 300, 40}), &ExpressView::doSearch);

  // Fills the rest of the screen down to 10 points above its bottom; on a 568-point screen the
  // height is 568 - 64 - 176 = 328, from y = 230 to y = 558.
  textView = std::make_shared<platform::TextView>(Rect{10, kTop + 166, 300, screen.height - kTop - 176});
  textView->identifier = "textView";
  textView->editable = false;
  root->addSubview(textView);

  // Starts at y = 170, right where the company button ends (64 + 66 + 40), and is 7 × 44 = 308
  // high, so it covers the search button and the top of the result.
  cityView = std::make_shared<platform::View>(Rect{10, kTop + 106, 300, 7 * kRowHeight});
  cityView->identifier = "cityView";
  tableView1 = std::make_shared<platform::TableView>(cityView->bounds());
  tableView1->identifier = "tableView1";
  tableView1->dataSource = self;
  tableView1->delegate = self;
  cityView->addSubview(tableView1);
  root->addSubview(cityView);
  setView(root);
}

void registerExpressScene(platform::Storyboard& storyboard) {
  storyboard.registerScene(kExpressScene, [] { return std::make_shared<ExpressView>(); });
}

}  // namespace movira
