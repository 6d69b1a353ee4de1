/*
 * Builds the rebate account binding screen's view in code and registers a factory for it with a
 * storyboard. loadView stacks a caption, the account field and the bind button downward from kTop.
 * The screen is the field's delegate and the button's target. registerBlindAliPayIDScene makes a
 * new BlindAliPayID each time the storyboard asks for the scene.
 */
#include "orders/BlindAliPayIDScene.h"

#include <memory>

#include "backend/TitledButton.h"
#include "orders/BlindAliPayID.h"
#include "platform/foundation/WhileAlive.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"

namespace movira {

namespace {

using platform::Rect;

// Below the status bar and the navigation bar.
constexpr double kTop = 64;

}  // namespace

// A caption, the account field and the OK button under it.
void BlindAliPayID::loadView() {
  const Rect screen = platform::Screen::main().bounds();
  auto root = std::make_shared<platform::View>(screen);
  root->backgroundColor = platform::Color::white();

  auto caption = std::make_shared<platform::Label>(Rect{20, kTop + 20, screen.width - 40, 24});
  caption->text = "绑定支付宝账号，领取活动返利";
  root->addSubview(caption);

  AliPayIDText = std::make_shared<platform::TextField>(Rect{20, kTop + 54, screen.width - 40, 40});
  AliPayIDText->identifier = "AliPayIDText";
  AliPayIDText->placeholder = "请输入支付宝账号";
  AliPayIDText->borderStyle = platform::TextBorderStyle::RoundedRect;
  AliPayIDText->clearButtonMode = platform::ClearButtonMode::WhileEditing;
  // shared_from_this only works on a screen already owned by a shared_ptr. The registered factory
  // creates it with make_shared, so loadView must not run on a screen built any other way.
  auto self = std::static_pointer_cast<BlindAliPayID>(shared_from_this());
  AliPayIDText->delegate = self;
  root->addSubview(AliPayIDText);

  auto ok = titledButton("okButton", "绑定", {20, kTop + 114, screen.width - 40, 44});
  ok->addTargetActionForControlEvents(platform::whileAlive(self, &BlindAliPayID::doOk),
                                      platform::ControlEventTouchUpInside);
  root->addSubview(ok);
  // The root is handed over only after every subview is on it.
  setView(root);
}

void registerBlindAliPayIDScene(platform::Storyboard& storyboard) {
  storyboard.registerScene(kBlindAliPayIDScene, [] { return std::make_shared<BlindAliPayID>(); });
}

}  // namespace movira
