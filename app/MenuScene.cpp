/*
 * Builds the menu screen from one table of entries. Each row becomes a button stacked down the
 * screen and a push segue with the same identifier in the storyboard. A tap performs the segue
 * named by the button's identifier, so loadView and registerMenuScene must read the same table.
 * The bar chrome comes from ScreenChrome, whose action pops the menu.
 */
#include "app/MenuScene.h"

#include "backend/ScreenChrome.h"
#include "backend/SoftSegue.h"
#include "info/AboutViewScene.h"
#include "info/CheckPrice.h"
#include "info/ExpressScene.h"
#include "info/QueryView.h"
#include "info/StaticPageScenes.h"
#include "orders/BlindAliPayIDScene.h"
#include "orders/SendExpressScene.h"
#include "platform/foundation/WhileAlive.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "sending/MapScene.h"

namespace movira {

namespace {

// Below the status bar and the navigation bar.
constexpr double kTop = 64;
// Buttons are 40 high on a 44 pitch, which leaves 4 between them. The first sits at y 72 (kTop +
// 8) and the eleventh at 72 + 10 × 44 = 512.
constexpr double kEntryHeight = 40;
constexpr double kEntryPitch = 44;
constexpr double kMargin = 20;

}  // namespace

const std::vector<MenuEntry>& menuEntries() {
  // A function-local static, built once on the first call and then shared by loadView and
  // registerMenuScene.
  static const std::vector<MenuEntry> entries = {
      {"orders", "我的订单", kSendExpressScene},
      {"tracking", "查快递", kExpressScene},
      {"price", "平台价", kCheckPriceScene},
      {"promotions", "活动", kHuoDongScene},
      {"rebate", "绑定支付宝", kBlindAliPayIDScene},
      {"recommend", "推荐给好友", kQueryViewScene},
      {"about", "关于Movira", kAboutScene},
      {"pointsRules", "积分规则", kJiFenGuizScene},
      {"shareInfo", "分享", kShareInfoScene},
      {"addresses", "服务网点", kAddressListScene},
      {"chat", "在线客服", kChatScene},
  };
  return entries;
}

void MenuViewController::loadView() {
  const platform::Rect screen = platform::Screen::main().bounds();
  auto root = std::make_shared<platform::View>(screen);
  root->backgroundColor = platform::Color::white();
  // The cast lets whileAlive bind a MenuViewController member as the button's action.
  const auto self = std::static_pointer_cast<MenuViewController>(shared_from_this());
  double y = kTop + 8;
  for (const MenuEntry& entry : menuEntries()) {
    auto button = platform::Button::buttonWithType(platform::ButtonType::System);
    // Full width less kMargin on each side. On a 320-wide screen that gives 280 wide at x 20.
    button->frame = {kMargin, y, screen.width - 2 * kMargin, kEntryHeight};
    button->identifier = entry.identifier;
    button->setTitleForState(entry.title, platform::ControlStateNormal);
    button->addTargetActionForControlEvents(platform::whileAlive(self, &MenuViewController::open),
                                            platform::ControlEventTouchUpInside);
    root->addSubview(button);
    // entryButtons keeps the buttons in table order, top to bottom.
    entryButtons.push_back(button);
    y += kEntryPitch;
  }
  setView(root);
}

void MenuViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  // install gets doRight as the chrome's action, and doRight pops this menu.
  ScreenChrome::of(ScreenKind::MenuViewController).install(*this, &MenuViewController::doRight);
}

void MenuViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  ScreenChrome::of(ScreenKind::MenuViewController).screenWillAppear(*this);
}

void MenuViewController::doRight() { popScreen(*this); }

// An entry's identifier is also its segue.
void MenuViewController::open(platform::Control& entry) {
  performSegueSoftly(*this, entry.identifier, shared_from_this());
}

void registerMenuScene(platform::Storyboard& storyboard) {
  storyboard.registerScene(kMenuScene, [] { return std::make_shared<MenuViewController>(); });
  for (const MenuEntry& entry : menuEntries()) {
    // Each segue is named by its entry's identifier, which is the same string open reads from the
    // tapped button.
    storyboard.addSegue(kMenuScene, entry.identifier, entry.destinationScene, platform::SegueKind::Push);
  }
}

}  // namespace movira
