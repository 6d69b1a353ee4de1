/*
 * Runs the rebate-account binding page. On load it installs the chrome, reads the stored phone
 * number, prepares the busy panel and adds a tap that dismisses the keyboard. OK checks that the
 * account is not empty and asks for confirmation. Confirming shows the panel and starts a detached
 * thread that sends the account and phone to the back end. That thread hands the result to the
 * main thread, where the panel goes and the overlay shows the outcome.
 */
#include "orders/BlindAliPayID.h"

#include <utility>

#include "backend/BrekkoApi.h"
#include "backend/CustomerPhone.h"
#include "backend/FormBody.h"
#include "backend/ScreenChrome.h"
#include "platform/foundation/HandOver.h"
#include "platform/foundation/Thread.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/WhileAlive.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ProgressOverlay.h"

namespace movira {

namespace {

// The index that alertViewClickedButtonAtIndex takes as confirmation; any other index is ignored.
constexpr int kConfirmButton = 1;

const ScreenChrome& chrome() { return ScreenChrome::of(ScreenKind::BlindAliPayID); }

}  // namespace

void BlindAliPayID::viewDidLoad() {
  ViewController::viewDidLoad();
  chrome().install(*this, &BlindAliPayID::doRight);
  // Read once here, so a phone number stored later reaches the page only when it loads again.
  useID = platform::UserDefaults::standard().stringForKey(kUserTelKey);
  wait = WaitView::centredIn(view()->bounds().size());
  auto self = std::static_pointer_cast<BlindAliPayID>(shared_from_this());
  view()->addGestureRecognizer(
      std::make_shared<platform::TapGestureRecognizer>(platform::whileAlive(self, &BlindAliPayID::clickTap)));
}

void BlindAliPayID::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  chrome().screenWillAppear(*this);
}

void BlindAliPayID::viewDidAppear(bool animated) {
  ViewController::viewDidAppear(animated);
  // The keyboard opens as soon as the page is shown.
  AliPayIDText->becomeFirstResponder();
}

bool BlindAliPayID::textFieldShouldReturn(platform::TextField& textField) {
  textField.resignFirstResponder();
  return true;
}

void BlindAliPayID::doRight() { popScreen(*this); }

void BlindAliPayID::clickTap() { AliPayIDText->resignFirstResponder(); }

void BlindAliPayID::doOk() {
  AliPayIDText->resignFirstResponder();
  // Not trimmed: an account of spaces is still sent.
  if (AliPayIDText->text.empty()) {
    platform::ProgressOverlay::showErrorWithStatus("请输入账号");
    return;
  }
  std::make_shared<platform::AlertView>("温馨提示!", "您确定要将该账号设置为活动返利账号吗?",
                                        std::static_pointer_cast<platform::AlertViewDelegate>(
                                            std::static_pointer_cast<BlindAliPayID>(shared_from_this())),
                                        "取消", std::vector<std::string>{"确定"})
      ->show();
}

void BlindAliPayID::alertViewClickedButtonAtIndex(platform::AlertView&, int buttonIndex) {
  if (buttonIndex != kConfirmButton) return;
  wait->showIn(*view());
  // The binding holds the page, so that its outcome shows even when the customer has left;
  // the last hold goes on the main thread, where the page may end.
  platform::Thread::detachNew([screen = std::static_pointer_cast<BlindAliPayID>(shared_from_this()),
                               account = AliPayIDText->text, phone = useID]() mutable {
    // Blocks this thread until the main thread has shown the outcome, so the screen is held until
    // then.
    screen->startBinding(account, phone);
    platform::releaseOnMainThread(std::move(screen));
  });
}

void BlindAliPayID::startBinding(const std::string& account, const Text& phone) {
  // Through the form encoder, so that "&" or "=" in an account cannot split the request.
  const auto result = BrekkoApi::ChongZai().BinDingAliPayID(formBody({{"zhanghao", account}, {"phone", phone}}));
  // Waits, so that result, captured by reference, is still alive when returnBinDing reads it.
  platform::performOnMainThreadAndWait([&] { returnBinDing(result); });
}

void BlindAliPayID::returnBinDing(const std::optional<Json>& result) {
  wait->hide();
  // Success only when the reply is the JSON value "ok"; an absent reply or any other value counts
  // as a failure.
  if (result && *result == "ok") {
    platform::ProgressOverlay::showSuccessWithStatus("绑定成功");
  } else {
    platform::ProgressOverlay::showErrorWithStatus("绑定失败");
  }
}

}  // namespace movira
