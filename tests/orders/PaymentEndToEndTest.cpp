// The whole road of a payment as a person takes it in the terminal: the order list, the
// fee calculator, the payment app's approval and the report to the back end.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "PaymentFixture.h"
#include "console/ConsoleSession.h"
#include "console/ScreenDrawer.h"
#include "platform/foundation/UserDefaults.h"

namespace movira::orderstest {
namespace {

// Runs on PaymentTest's launched app, adding the real order list scene to the main storyboard, the
// stored customer phone, a points reply, and a pay handler that records the payment.
class PaymentEndToEndTest : public PaymentTest {
 protected:
  void SetUp() override {
    PaymentTest::SetUp();
    registerSendExpressScene(*platform::Storyboard::main());
    platform::UserDefaults::standard().setObjectForKey(kCustomer, "userTel");
    server.reply(kPointsPath, R"({"result":"ok","point":20})");
    // Replaces the fixture's canned pay reply; setting paid makes later order loads list the order
    // as paid.
    server.handle(kPayPath, [this](const testsupport::ReceivedRequest&) {
      paid = true;
      return testsupport::CannedReply{R"({"result":"ok"})"};
    });
  }

  // A person's command, after which the terminal draws the screen; answers the words it
  // shows besides the drawing.
  std::string run(const std::string& line) {
    // Settling the main run loop after the command lets the replies it triggered be handled before
    // the screen is drawn.
    const auto outcome = session.perform(*CommandParser::parse(line));
    platform::RunLoop::main().settle();
    screenText();
    return outcome.message;
  }
  static std::string screenText() { return ScreenDrawer::draw(platform::Window::keyWindow()); }
  // Tests compare this type name against screen class names.
  static std::string topScreen() { return navigation().topViewController()->typeName(); }

  // The list shows one order, handed over with its waybill in, at the price kind; paid once
  // the back end has had the report.
  void openOrderList(const std::string& pricesyso) {
    // The row is built at each request, so a load after the report sees paystate "1". State "2"
    // with upload "1" is the handed-over order whose waybill is in.
    server.handle(kOrdersPath, [this, pricesyso](const testsupport::ReceivedRequest&) {
      const OrderRow order{.id = kOrderId, .state = "2", .upload = "1", .paid = paid ? "1" : "0", .pricesyso = pricesyso};
      return testsupport::CannedReply{listOf({order})};
    });
    navigation().pushViewController(
        platform::Storyboard::main()->instantiateViewControllerWithIdentifier(kSendExpressScene), false);
    platform::RunLoop::main().settle();
  }

  // Atomic because it is written inside the server's handler and read when the list is served.
  std::atomic<bool> paid{false};
  // Waiting commands of the session advance the main run loop by the duration asked, so timed work
  // runs without real time passing.
  ConsoleSession session{[](platform::Seconds duration) { platform::RunLoop::main().advance(duration); },
                         DevicePosition()};
};

TEST_F(PaymentEndToEndTest, APlatformPriceOrderIsPaidFromTheOrderListToTheClosingQuestion) {
  openOrderList("平台");
  ASSERT_NE(screenText().find("\"请您支付\""), std::string::npos) << screenText();
  run("tap 请您支付");
  // A platform price leads to the calculator; the negotiated price in the third test leads to the
  // amount screen.
  ASSERT_EQ(topScreen(), "CalculerView");

  // 1.5 kg, no extra amount, city row 26: the fee must come out as 17.50.
  run("type wideText 1.5");
  run("type priceText 0");
  run("tap changButton");
  run("select tableView1 26");
  run("tap doButton1");
  EXPECT_NE(screenText().find("label results1 \"17.50\""), std::string::npos) << screenText();
  run("tap jieSuan");
  const std::string waiting = screenText();
  // The waiting payment app is drawn on the screen, and total_fee is searched only after its line.
  const auto line = waiting.find("payment app: partner=\"");
  ASSERT_NE(line, std::string::npos) << waiting;
  EXPECT_NE(waiting.find("total_fee=\"17.50\"", line), std::string::npos);

  EXPECT_EQ(run("payment approve"), "the payment was made; the payment app went back to the app");
  EXPECT_EQ(screenText().find("payment app:"), std::string::npos) << "nothing waits any more";
  const auto sent = reports();
  ASSERT_EQ(sent.size(), 1u);
  const auto screen = std::dynamic_pointer_cast<CalculerView>(navigation().topViewController());
  ASSERT_NE(screen, nullptr);
  // The report must name the trade number of the calculator that handed the order over.
  EXPECT_EQ(sent[0].params.find("tradeNo")->second, screen->tradeNo.value_or(""));
  EXPECT_EQ(sent[0].params.find("money")->second, "17.50");
  EXPECT_EQ(sent[0].params.find("id")->second, kOrderId);
  EXPECT_EQ(sent[0].params.find("userTel")->second, kCustomer);
  EXPECT_NE(screenText().find("\"支付成功，是否返回\""), std::string::npos) << screenText();

  // Confirming returns to the list, which reloads; now paid, the order offers 请您评价 instead of
  // 请您支付.
  run("alert 确定");
  EXPECT_EQ(topScreen(), "SendExpress");
  EXPECT_EQ(screenText().find("\"请您支付\""), std::string::npos) << "the list shows the paid order's next step";
  EXPECT_NE(screenText().find("\"请您评价\""), std::string::npos) << screenText();
}

// The fee computed again while the payment app is away does not change what was paid.
TEST_F(PaymentEndToEndTest, TheReportNamesTheAmountPaidNotTheFeeShownWhenTheAppComesBack) {
  openOrderList("平台");
  run("tap 请您支付");
  run("type wideText 1");
  run("type priceText 0");
  run("tap doButton1");
  ASSERT_NE(screenText().find("label results1 \"10.00\""), std::string::npos) << screenText();
  run("tap jieSuan");

  // Recomputing to 50 kg with city row 0 shows 755.00, but the report must still name the 10.00
  // that was handed over.
  run("clear wideText");
  run("type wideText 50");
  run("tap changButton");
  run("select tableView1 0");
  run("tap doButton1");
  ASSERT_NE(screenText().find("label results1 \"755.00\""), std::string::npos) << screenText();
  EXPECT_EQ(run("payment approve"), "the payment was made; the payment app went back to the app");

  const auto sent = reports();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].params.find("money")->second, "10.00");
  EXPECT_NE(screenText().find("\"支付成功，是否返回\""), std::string::npos) << screenText();
}

TEST_F(PaymentEndToEndTest, ANegotiatedPriceOrderIsPaidWithTheTypedAmount) {
  openOrderList("协商");
  run("tap 请您支付");
  ASSERT_EQ(topScreen(), "MoneyViewController");
  run("type momeyText 25");
  run("tap payBtnBress");
  // A cancelled payment reports nothing and keeps the amount screen, so a second tap hands over a
  // new order for 25.00.
  EXPECT_EQ(run("payment cancel"), "the payment was cancelled; the payment app went back to the app");
  EXPECT_TRUE(reports().empty());
  EXPECT_EQ(topScreen(), "MoneyViewController");

  run("tap payBtnBress");
  run("payment approve");
  const auto sent = reports();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].params.find("money")->second, "25.00");
  run("alert 确定");
  EXPECT_NE(screenText().find("\"请您评价\""), std::string::npos) << screenText();
}

}  // namespace
}  // namespace movira::orderstest
