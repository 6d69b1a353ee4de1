/*
 * Builds the typed-amount payment screen's views in code and registers a factory that makes that
 * screen for the storyboard. loadView lays out a caption, an amount field whose delegate is the
 * controller, and a pay button whose tap runs payBtnBress through whileAlive, then installs the
 * root view.
 */
#include "orders/MoneyScene.h"

#include <memory>

#include "orders/MoneyViewController.h"
#include "orders/SceneParts.h"
#include "platform/foundation/WhileAlive.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"

namespace movira {

using platform::Rect;
using scene::kTop;

// The amount with its caption, and the pay button under it.
void MoneyViewController::loadView() {
  const Rect screen = platform::Screen::main().bounds();
  auto root = std::make_shared<platform::View>(screen);
  root->backgroundColor = platform::Color::white();
  // shared_from_this needs the controller to be owned by a shared_ptr already, which the factory
  // in registerMoneyScene gives it through make_shared.
  const auto self = std::static_pointer_cast<MoneyViewController>(shared_from_this());

  root->addSubview(scene::caption("付款金额(元)", {15, kTop + 30, 100, 34}));
  // The field starts at x 115 and ends 15 short of the right edge: on a 320-wide screen it is 190
  // wide.
  momeyText = scene::numberField("momeyText", {115, kTop + 30, screen.width - 130, 34}, self);
  momeyText->placeholder = "请输入与快递员协商的金额";
  root->addSubview(momeyText);
  // 84 below kTop puts the button 20 under the field, which ends at kTop + 64.
  root->addSubview(scene::actionButton("payBtnBress", "支付", {15, kTop + 84, screen.width - 30, 40},
                                       platform::whileAlive(self, &MoneyViewController::payBtnBress)));
  setView(root);
}

void registerMoneyScene(platform::Storyboard& storyboard, const std::string& sceneIdentifier) {
  // Each request for the scene gets a new controller.
  storyboard.registerScene(sceneIdentifier, [] { return std::make_shared<MoneyViewController>(); });
}

}  // namespace movira
