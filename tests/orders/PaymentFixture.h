#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "backend/LocalPaymentKeys.h"
#include "backend/NotificationNames.h"
#include "orders/CalculerScene.h"
#include "orders/CalculerView.h"
#include "orders/MoneyScene.h"
#include "orders/MoneyViewController.h"
#include "orders/SendExpressScene.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/services/PaymentApp.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"
#include "OrderListFixture.h"
#include "support/TestHttpServer.h"

namespace movira::orderstest {

// Relative pay path; the server's reply here is replaced per test, and reports() finds requests
// under a "/qmx_server/" prefix before it.
inline constexpr const char* kPayPath = "pay/pay.do";
// Handed to each opened screen as "ordStr" and expected back as the report's "id" parameter.
inline constexpr const char* kOrderId = "1001";

// The app launched on a stand-in of the order list, the local payment keys made, the back
// end on the loopback; the payment screens are opened as the order list's segues open them.
class PaymentTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::Settings::set("MOVIRA_SERVER_URL", server.baseUrl());
    server.reply(kPayPath, R"({"result":"ok"})");
    auto& board = *platform::Storyboard::main();
    board.registerScene("OrderListStandIn", [] { return std::make_shared<platform::ViewController>(); });
    board.registerNavigationScene("PaymentNavigation", "OrderListStandIn");
    board.setInitialScene("PaymentNavigation");
    registerCalculerScene(board, kCalculerScene);
    registerMoneyScene(board, kMoneyScene);
    platform::Application::shared().launch(std::make_shared<AppDelegate>());
    // Asserted after launch, so a test never runs without keys to sign orders with.
    ASSERT_TRUE(useLocalPaymentKeys());
  }

  static platform::NavigationController& navigation() {
    return static_cast<platform::NavigationController&>(
        *platform::Application::shared().delegate()->window->rootViewController());
  }

  template <typename Screen>
  static std::shared_ptr<Screen> open(const char* scene) {
    // The two keys match what the order list's segue hands over; the screen is pushed without
    // animation so it is on top at once.
    auto screen = std::dynamic_pointer_cast<Screen>(platform::Storyboard::main()->instantiateViewControllerWithIdentifier(scene));
    screen->setValueForKey("userTel", std::string(kCustomer));
    screen->setValueForKey("ordStr", std::string(kOrderId));
    navigation().pushViewController(screen, false);
    return screen;
  }

  // A calculator that shows the fee of 1.5 kg to 浙江: 17.50.
  static std::shared_ptr<CalculerView> calculatorWithFee() {
    // 1.5 kg with no extra amount to 浙江 gives 17.50, the fee several tests expect to see handed
    // over and reported.
    auto screen = open<CalculerView>(kCalculerScene);
    type(*screen->wideText, "1.5");
    type(*screen->priceText, "0");
    screen->cityLabel->text = "浙江";
    tap(*screen->view()->findByIdentifier("doButton1"));
    return screen;
  }

  static std::shared_ptr<MoneyViewController> moneyScreenWith(const std::string& amount) {
    auto screen = open<MoneyViewController>(kMoneyScene);
    type(*screen->momeyText, amount);
    return screen;
  }

  static void type(platform::TextField& field, const std::string& text) {
    platform::Interaction::tap(field);
    while (!field.text.empty()) ASSERT_TRUE(platform::Interaction::deleteBackward(field));
    platform::Interaction::typeText(field, text);
  }
  static void tap(platform::View& view) { EXPECT_TRUE(platform::Interaction::tap(view)); }

  // The signed order string waiting in the payment app, empty when none waits.
  static std::string handedOver() {
    // Tests compare against the empty string to mean nothing was handed over.
    const auto& pending = platform::PaymentApp::shared().pending();
    return pending ? pending->order : "";
  }
  static void answer(platform::PaymentApp::Answer answer) {
    platform::PaymentApp::shared().answer(answer);
    platform::RunLoop::main().settle();
  }

  // Each request to the pay path counts as one report; tests rely on the count to prove a payment
  // was reported at most once.
  std::vector<testsupport::ReceivedRequest> reports() const {
    std::vector<testsupport::ReceivedRequest> found;
    for (auto& request : server.requests())
      if (request.path == std::string("/qmx_server/") + kPayPath) found.push_back(std::move(request));
    return found;
  }

  static std::string topMessage() {
    const auto alert = platform::AlertView::topmostAlert();
    return alert && alert->message ? *alert->message : "";
  }

  testsupport::TestHttpServer server;
};

}  // namespace movira::orderstest
