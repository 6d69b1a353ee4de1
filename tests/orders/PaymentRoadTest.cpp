/*
 * Drives the calculator and amount screens through the payment app and checks what reaches the
 * back end's pay path. An order is handed over only for a positive amount that fits to the cent,
 * signed, with the amount to two decimals. A report is sent once, and only for a verified success
 * that names the trade number the screen awaits. Returns that are cancelled, failed, altered,
 * signed by another key, replayed or repeated report nothing, and a failed report still asks the
 * customer to go back. Small helpers read request parameters, list the return URLs seen and reopen
 * one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PaymentFixture.h"
#include "backend/PaymentSignature.h"
#include "backend/RsaKey.h"
#include "backend/RsaSha1Signer.h"
#include "backend/FormBody.h"
#include "orders/AlixPayOrder.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Url.h"
#include "platform/services/SharingKit.h"
#include "platform/ui/ProgressOverlay.h"

namespace movira::orderstest {
namespace {

using Answer = platform::PaymentApp::Answer;

// An absent key reads "(none)", so a missing parameter fails the comparison with a readable value.
std::string param(const testsupport::ReceivedRequest& request, const std::string& key) {
  const auto found = request.params.find(key);
  return found == request.params.end() ? "(none)" : found->second;
}

// The return URLs that reached the app, in order.
std::vector<std::string> returns() {
  std::vector<std::string> urls;
  for (const auto& seen : platform::SharingKit::shared().seenUrls()) urls.push_back(seen.url);
  return urls;
}

// Opens the URL as if it came from the payment app, which is how a return is replayed.
void reopen(const std::string& url) {
  platform::Application::shared().openURLFromApplication(url, platform::PaymentApp::kSourceApplication);
}

TEST_F(PaymentTest, TheFeeShownIsPaidAndReportedOnceTheReturnIsVerified) {
  auto screen = calculatorWithFee();
  ASSERT_EQ(screen->results1->text, "17.50");
  tap(*screen->view()->findByIdentifier("jieSuan"));

  // The signed order must name the screen's own trade number, the fee shown and the subject, and
  // the order string must end with its sign type.
  const std::string order = handedOver();
  ASSERT_TRUE(screen->tradeNo);
  EXPECT_EQ(platform::valueInOrder(order, "out_trade_no"), screen->tradeNo);
  EXPECT_EQ(platform::valueInOrder(order, "total_fee"), "17.50");
  EXPECT_EQ(platform::valueInOrder(order, "subject"), "快递费");
  EXPECT_TRUE(order.ends_with("\"&sign_type=\"RSA\"")) << order;
  EXPECT_EQ(platform::PaymentApp::shared().pending()->scheme, "Movira");
  EXPECT_TRUE(reports().empty()) << "nothing is reported before the payment comes back";

  platform::LogCapture log;
  answer(Answer::Approve);
  const auto sent = reports();
  ASSERT_EQ(sent.size(), 1u);
  // The whole form body is compared, so both the fields and their order are part of the rule.
  EXPECT_EQ(sent[0].body, formBody({{"id", kOrderId},
                                    {"tradeNo", screen->tradeNo},
                                    {"goodsName", "快递费"},
                                    {"money", "17.50"},
                                    {"userTel", kCustomer}}));
  EXPECT_EQ(sent[0].contentType, kFormContentType);
  EXPECT_TRUE(log.contains("上传ok"));

  const auto question = platform::AlertView::topmostAlert();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->title, std::nullopt);
  EXPECT_EQ(question->message, "支付成功，是否返回");
  ASSERT_EQ(question->numberOfButtons(), 2);
  EXPECT_EQ(question->buttonTitleAtIndex(0), "取消");
  question->pressButton(1);
  platform::RunLoop::main().settle();
  EXPECT_EQ(navigation().viewControllers().size(), 1u) << "确定 goes back to the order list";
}

TEST_F(PaymentTest, TheTypedAmountIsPaidAsTheOrderWasBuiltAndCancelKeepsTheScreen) {
  auto screen = moneyScreenWith("12.5");
  tap(*screen->view()->findByIdentifier("payBtnBress"));
  EXPECT_EQ(platform::valueInOrder(handedOver(), "total_fee"), "12.50");
  // Typing a new amount after the handover must not change the report: money comes from the order
  // that was built, 12.50, not the field's 99.
  type(*screen->momeyText, "99");
  answer(Answer::Approve);

  const auto sent = reports();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(param(sent[0], "money"), "12.50") << "the amount of the order that was built";
  EXPECT_EQ(param(sent[0], "tradeNo"), screen->tradeNo.value_or(""));
  EXPECT_EQ(param(sent[0], "id"), kOrderId);
  EXPECT_EQ(param(sent[0], "userTel"), kCustomer);
  platform::AlertView::topmostAlert()->pressButton(0);
  EXPECT_EQ(navigation().topViewController(), screen) << "取消 only closes the question";
}

TEST_F(PaymentTest, TheTypedAmountGoesOutWithTwoDecimals) {
  // 0.005 rounds up to 0.01, "1.2.3" is read up to the second point as 1.20, and " 7元" drops the
  // space and trailing character to 7.00. moneyTemp must hold the same text the order carries.
  for (const auto& [typed, amount] : std::vector<std::pair<std::string, std::string>>{
           {"12.5", "12.50"}, {"3", "3.00"}, {"0.005", "0.01"}, {"1.2.3", "1.20"}, {" 7元", "7.00"}}) {
    auto screen = moneyScreenWith(typed);
    tap(*screen->view()->findByIdentifier("payBtnBress"));
    EXPECT_EQ(platform::valueInOrder(handedOver(), "total_fee"), amount) << typed;
    EXPECT_EQ(screen->moneyTemp, amount) << typed;
  }
}

// A return that must not mark the order paid, made after the calculator handed its order over.
struct NoReportCase {
  const char* name;
  std::function<void()> comeBack;
};

// Lets gtest print a case by its name.
void PrintTo(const NoReportCase& c, std::ostream* os) { *os << c.name; }

class ReturnsThatReportNothing : public PaymentTest, public testing::WithParamInterface<NoReportCase> {};

TEST_P(ReturnsThatReportNothing, LeaveTheScreenAsItWas) {
  auto screen = calculatorWithFee();
  tap(*screen->view()->findByIdentifier("jieSuan"));
  ASSERT_FALSE(handedOver().empty());
  // Each case makes the payment app come back exactly once; afterwards no report, no alert and the
  // same top screen are required.
  GetParam().comeBack();
  platform::RunLoop::main().settle();
  EXPECT_TRUE(reports().empty());
  EXPECT_EQ(platform::AlertView::topmostAlert(), nullptr);
  EXPECT_EQ(navigation().topViewController(), screen);
  EXPECT_EQ(returns().size(), 1u) << "the payment app came back once";
}

INSTANTIATE_TEST_SUITE_P(
    Payments, ReturnsThatReportNothing,
    testing::Values(
        NoReportCase{"Cancelled", [] { platform::PaymentApp::shared().answer(Answer::Cancel); }},
        NoReportCase{"Failed", [] { platform::PaymentApp::shared().answer(Answer::Fail); }},
        NoReportCase{"OrderChangedAfterSigning",
                     [] {
                       std::string order = platform::PaymentApp::shared().pending()->order;
                       // The 17 characters of total_fee="17.50" are swapped for 00.01 and the
                       // order is taken again, so the approved order no longer matches what was
                       // signed.
                       order.replace(order.find("total_fee=\"17.50\""), 17, "total_fee=\"00.01\"");
                       platform::PaymentApp::shared().take({order, "Movira", nullptr});
                       platform::PaymentApp::shared().answer(Answer::Approve);
                     }},
        NoReportCase{"SuccessSignedByAnotherKey",
                     [] {
                       // A fresh key pair signs the success while the service's order check
                       // accepts anything, so only verification of the result can refuse it.
                       const auto forger = RsaSha1Signer::fromPrivateKey(RsaKeyPair::generate().privateKeyBase64);
                       platform::PaymentApp::shared().setService(platform::PaymentApp::Service{
                           [](std::string_view, std::string_view) { return true; },
                           [forger](std::string_view result) { return forger->sign(result); }});
                       platform::PaymentApp::shared().answer(Answer::Approve);
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

// The first approved payment is reported. Tapping jieSuan again then awaits a second trade number.
// Replaying the first return must be logged and ignored, and approving the second payment reports
// it under the second number.
TEST_F(PaymentTest, AnEarlierPaymentsReturnReplayedReportsNothing) {
  auto screen = calculatorWithFee();
  tap(*screen->view()->findByIdentifier("jieSuan"));
  answer(Answer::Approve);
  ASSERT_EQ(reports().size(), 1u);
  const std::string first = returns().at(0);
  platform::AlertView::topmostAlert()->pressButton(0);

  tap(*screen->view()->findByIdentifier("jieSuan"));
  const Text second = screen->tradeNo;
  platform::LogCapture log;
  reopen(first);
  EXPECT_EQ(reports().size(), 1u) << "the first return names the first trade number";
  EXPECT_EQ(platform::AlertView::topmostAlert(), nullptr);
  EXPECT_TRUE(log.contains("a payment return for a trade number that is not awaited is not reported"));

  answer(Answer::Approve);
  const auto sent = reports();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(param(sent[1], "tradeNo"), second.value_or(""));
}

TEST_F(PaymentTest, OnlyAVerifiedSuccessNamingThisOrderIsReported) {
  auto screen = calculatorWithFee();
  tap(*screen->view()->findByIdentifier("jieSuan"));
  const std::string signedPart = "out_trade_no=\"" + screen->tradeNo.value_or("") + "\"";
  auto& center = platform::NotificationCenter::defaultCenter();
  // The first four posts must not report: an integer status instead of the text "9000", status
  // "9001", no signed part, and a signed part naming another trade number. Only the fifth matches
  // the awaited trade.
  center.post(kPaymentSucceededNotification, 9000, Json{{kPaymentSignedPartKey, signedPart}});
  center.post(kPaymentSucceededNotification, "9001", Json{{kPaymentSignedPartKey, signedPart}});
  center.post(kPaymentSucceededNotification, "9000");
  center.post(kPaymentSucceededNotification, "9000", Json{{kPaymentSignedPartKey, "out_trade_no=\"0\""}});
  platform::RunLoop::main().settle();
  EXPECT_TRUE(reports().empty());
  center.post(kPaymentSucceededNotification, "9000", Json{{kPaymentSignedPartKey, signedPart}});
  platform::RunLoop::main().settle();
  EXPECT_EQ(reports().size(), 1u);
}

TEST_F(PaymentTest, AScreenThatAppearedTwiceReportsOnce) {
  auto screen = moneyScreenWith("8");
  // Pushing and popping another screen makes the amount screen appear a second time; it must still
  // send one report and show one alert.
  navigation().pushViewController(std::make_shared<platform::ViewController>(), false);
  navigation().popViewControllerAnimated(false);
  tap(*screen->view()->findByIdentifier("payBtnBress"));
  answer(Answer::Approve);
  EXPECT_EQ(reports().size(), 1u);
  EXPECT_EQ(platform::AlertView::visibleAlerts().size(), 1u);
}

TEST_F(PaymentTest, AFailedReportStillAsksToGoBack) {
  // Refused by the back end, or an error page in place of an answer, whatever it holds.
  const struct {
    std::string body;
    int status;
  } failures[] = {
      {R"({"result":"error"})", 200},
      {"<html><h1>500 Internal Server Error</h1></html>", 500},
      {R"({"result":"ok"})", 404},
  };
  auto screen = calculatorWithFee();
  for (const auto& failure : failures) {
    SCOPED_TRACE(std::to_string(failure.status) + " " + failure.body);
    // Each pass replaces the pay reply, hands over a new order and approves it, so the three
    // passes must leave exactly three reports.
    server.reply(kPayPath, failure.body, failure.status);
    tap(*screen->view()->findByIdentifier("jieSuan"));
    platform::LogCapture log;
    answer(Answer::Approve);
    EXPECT_EQ(topMessage(), "支付成功，是否返回");
    EXPECT_TRUE(log.contains("上传err"));
    EXPECT_FALSE(log.contains("上传ok"));
    // 取消 keeps the screen for the next payment.
    platform::AlertView::topmostAlert()->pressButton(0);
  }
  EXPECT_EQ(reports().size(), std::size(failures)) << "one report per payment, none repeated";
}

TEST_F(PaymentTest, WithoutAFeeNothingIsHandedOver) {
  auto screen = open<CalculerView>(kCalculerScene);
  // None of these texts is a fee: zero, empty, absent, the over-50 kg message and the no-result
  // message. The refusal must also hide the data view that was shown before the tap.
  for (const Text& shown : {Text("0.00元"), Text(""), Text(), Text("物品大于50kg!"), Text("结果不存在")}) {
    screen->results1->text = shown;
    screen->dataview->hidden = false;
    tap(*screen->view()->findByIdentifier("jieSuan"));
    const auto alert = platform::AlertView::topmostAlert();
    ASSERT_NE(alert, nullptr) << shown.value_or("(none)");
    EXPECT_EQ(alert->title, "温馨提示！");
    EXPECT_EQ(alert->message, "请确认计算结果是否存在");
    EXPECT_EQ(alert->buttonTitleAtIndex(1), "确定");
    EXPECT_TRUE(screen->dataview->hidden);
    alert->pressButton(1);
  }
  EXPECT_TRUE(handedOver().empty());
  EXPECT_EQ(screen->tradeNo, std::nullopt);
}

TEST_F(PaymentTest, WithoutATypedAmountNothingIsHandedOver) {
  auto screen = open<MoneyViewController>(kMoneyScene);
  platform::Interaction::tap(*screen->momeyText);
  // With an empty field, return only dismisses the keyboard, and the pay tap is refused.
  EXPECT_TRUE(platform::Interaction::pressReturn(*screen->momeyText));
  EXPECT_FALSE(screen->momeyText->isFirstResponder()) << "return puts the keyboard away";
  tap(*screen->view()->findByIdentifier("payBtnBress"));
  EXPECT_EQ(topMessage(), "请确认支付金额");
  EXPECT_TRUE(handedOver().empty());
}

// What does not round to a cent or more pays nothing: refused as an empty amount is.
TEST_F(PaymentTest, AnAmountThatIsNoPositiveAmountIsRefusedAsAnEmptyOne) {
  auto screen = open<MoneyViewController>(kMoneyScene);
  // Letters, zero, negatives, amounts below half a cent, nan, inf, a lone minus, 400 nines and
  // 1e400 must all be refused alike. Without any handover, no trade number is ever set.
  for (const std::string& typed : std::vector<std::string>{"abc", "0", "0.00", "-5", "-0.01", "0.001", "0.004", "nan",
                                                           "inf", "-", std::string(400, '9'), "1e400",
                                                           "-" + std::string(400, '9')}) {
    type(*screen->momeyText, typed);
    tap(*screen->view()->findByIdentifier("payBtnBress"));
    const auto alert = platform::AlertView::topmostAlert();
    ASSERT_NE(alert, nullptr) << typed;
    EXPECT_EQ(alert->title, "温馨提示！") << typed;
    EXPECT_EQ(alert->message, "请确认支付金额") << typed;
    alert->pressButton(1);
    EXPECT_TRUE(handedOver().empty()) << typed;
  }
  EXPECT_EQ(screen->tradeNo, std::nullopt);
}

// One rule on both screens: an amount is charged to the cent as typed, up to thirteen digits
// before the point; beyond, where a double no longer tells the cents apart, it is refused as
// an empty amount or incomplete input would be, and nothing reaches the payment app. The
// calculator charges its extra amount plus 10.00, the first kilogram to 同城.
TEST_F(PaymentTest, AnAmountIsChargedToTheCentAsTypedOrRefusedOnBothScreens) {
  const struct {
    std::string typed;
    Text paid;  // on the amount screen
    Text fee;   // in the calculator
  } cases[] = {
      {"12.5", "12.50", "22.50"},
      {"1234567890123.45", "1234567890123.45", "1234567890133.45"},
      {"9999999999989.99", "9999999999989.99", "9999999999999.99"},
      {"9999999999990", "9999999999990.00", std::nullopt},
      {"9999999999999.99", "9999999999999.99", std::nullopt},
      {"9999999999999.994", "9999999999999.99", std::nullopt},
      {"9999999999999.999", std::nullopt, std::nullopt},  // 10000000000000.00 to the cent
      {"10000000000000", std::nullopt, std::nullopt},
      {"99999999999999999999", std::nullopt, std::nullopt},
      {"1e308", std::nullopt, "1318.00"},  // the calculator's field takes no letter: 1308
  };
  // Charged: the payment app holds the amount, reported as such once approved. Refused: the
  // screen says why and nothing reaches the payment app.
  const auto expectChargedOrRefused = [&](const Text& amount, const std::string& refusal, const std::string& name) {
    // A refusal must show the screen's own message and hand nothing over; alerts are dismissed so
    // the next case starts clean.
    if (!amount) {
      EXPECT_EQ(topMessage(), refusal) << name;
      platform::AlertView::dismissAll();
      EXPECT_TRUE(handedOver().empty()) << name;
      return;
    }
    EXPECT_EQ(platform::valueInOrder(handedOver(), "total_fee"), amount) << name;
    answer(Answer::Approve);
    const auto sent = reports();
    ASSERT_FALSE(sent.empty()) << name;
    // Reports pile up across cases, so the newest one is read.
    EXPECT_EQ(param(sent.back(), "money"), amount) << name;
    platform::AlertView::dismissAll();
  };
  // Each typed value goes through both screens; the calculator adds 10.00 for the first kilogram.
  // 12.5 gives 22.50. 9999999999989.99 gives 9999999999999.99, while 9999999999990 gives
  // 10000000000000.00, fourteen digits, and is refused. "1e308" loses its letter in the calculator
  // field: 1308 + 10 = 1318.00.
  for (const auto& c : cases) {
    auto money = moneyScreenWith(c.typed);
    tap(*money->view()->findByIdentifier("payBtnBress"));
    expectChargedOrRefused(c.paid, "请确认支付金额", "amount " + c.typed);

    auto calculator = open<CalculerView>(kCalculerScene);
    type(*calculator->wideText, "1");
    type(*calculator->priceText, c.typed);
    tap(*calculator->view()->findByIdentifier("doButton1"));
    EXPECT_EQ(calculator->results1->text, c.fee) << "extra " << c.typed;
    // A refused computation shows the 输入信息不完整 overlay, and a computed fee shows none. The overlay
    // is dismissed before jieSuan is tapped.
    EXPECT_EQ(platform::ProgressOverlay::isVisible() ? platform::ProgressOverlay::status() : "",
              c.fee ? "" : "输入信息不完整")
        << "extra " << c.typed;
    platform::ProgressOverlay::dismiss();
    tap(*calculator->view()->findByIdentifier("jieSuan"));
    expectChargedOrRefused(c.fee, "请确认计算结果是否存在", "extra " + c.typed);
  }
}

TEST_F(PaymentTest, TheSameReturnOpenedTwiceReportsOnce) {
  auto screen = calculatorWithFee();
  tap(*screen->view()->findByIdentifier("jieSuan"));
  answer(Answer::Approve);
  ASSERT_EQ(reports().size(), 1u);
  platform::AlertView::topmostAlert()->pressButton(0);

  platform::LogCapture log;
  // Reopening the very return already handled must send nothing, ask nothing and log no upload.
  reopen(returns().at(0));
  platform::RunLoop::main().settle();
  EXPECT_EQ(reports().size(), 1u);
  EXPECT_EQ(platform::AlertView::topmostAlert(), nullptr) << "nothing is asked again";
  EXPECT_FALSE(log.contains("上传ok"));
}

// The customer leaves the screen while the payment app is away: the payment is still
// reported, with nothing asked, and the order list shows it paid when it loads next.
TEST_F(PaymentTest, AReturnAfterThePaymentScreenWasLeftIsReported) {
  // The screen is swiped away before approval in both passes. In the first, the last reference is
  // dropped. Reports accumulate, so the second pass expects two. The report must still carry the
  // screen's trade number and fee, with no alert shown.
  for (const bool keptAlive : {false, true}) {
    auto screen = calculatorWithFee();
    tap(*screen->view()->findByIdentifier("jieSuan"));
    const Text tradeNo = screen->tradeNo;
    platform::Interaction::swipe(*screen->view(), platform::SwipeDirection::Right);
    platform::RunLoop::main().settle();
    ASSERT_EQ(navigation().viewControllers().size(), 1u);
    if (!keptAlive) screen.reset();

    platform::LogCapture log;
    answer(Answer::Approve);
    const auto sent = reports();
    ASSERT_EQ(sent.size(), keptAlive ? 2u : 1u);
    EXPECT_EQ(param(sent.back(), "tradeNo"), tradeNo.value_or(""));
    EXPECT_EQ(param(sent.back(), "money"), "17.50");
    EXPECT_EQ(param(sent.back(), "id"), kOrderId);
    EXPECT_EQ(param(sent.back(), "userTel"), kCustomer);
    EXPECT_TRUE(log.contains("上传ok"));
    EXPECT_EQ(platform::AlertView::topmostAlert(), nullptr) << "no question where the customer no longer is";
  }
}

TEST_F(PaymentTest, WithoutAUsableMerchantKeyTheCustomerIsToldAndNothingIsHandedOver) {
  // Absent, empty, text that is not a key, and a public key: none of them is an RSA private key,
  // so the customer is told and the log names the setting.
  for (const Text& key : {Text(), Text(""), Text("bm90IGEga2V5"), Text(RsaKeyPair::generate().publicKeyBase64)}) {
    platform::Settings::set(kMerchantPrivateKeySetting, key);
    auto screen = moneyScreenWith("5");
    platform::LogCapture log;
    tap(*screen->view()->findByIdentifier("payBtnBress"));
    EXPECT_EQ(topMessage(), "暂时无法支付，请稍后再试") << key.value_or("(absent)");
    EXPECT_TRUE(log.contains("MOVIRA_ALIPAY_PRIVATE_KEY holds no RSA private key; orders cannot be signed"));
    EXPECT_TRUE(handedOver().empty());
    platform::AlertView::dismissAll();
  }
}

TEST_F(PaymentTest, TheKitsOwnResultIsVerifiedAndLeftAlone) {
  auto screen = calculatorWithFee();
  const RsaKeyPair service = RsaKeyPair::generate();
  platform::Settings::set(kPaymentPublicKeySetting, service.publicKeyBase64);
  const std::string part = "out_trade_no=\"" + screen->tradeNo.value_or("") + "\"&success=\"true\"";
  // Signed with the service's private key whose public half was just set, so this result verifies.
  const std::string signature = *RsaSha1Signer::fromPrivateKey(service.privateKeyBase64)->sign(part);
  int posts = 0;
  platform::NotificationCenter::defaultCenter().addObserver(kPaymentSucceededNotification,
                                                            [&](const platform::Notification&) { ++posts; });
  // A result passed straight to the screen must neither report, post the success notification nor
  // show an alert.
  screen->result(Json{{"memo", {{"ResultStatus", "9000"}, {"result", part + "&sign_type=\"RSA\"&sign=\"" + signature + "\""}}}}.dump());
  EXPECT_TRUE(reports().empty());
  EXPECT_EQ(posts, 0);
  EXPECT_EQ(platform::AlertView::topmostAlert(), nullptr);

  // Verification is what happens: without a key it says so, and only for a success.
  platform::Settings::set(kPaymentPublicKeySetting, std::nullopt);
  platform::LogCapture log;
  // With the public key cleared, a given-up result logs nothing; only a 9000 success logs that it
  // cannot be verified.
  screen->result(platform::PaymentApp::kGivenUpResult);
  EXPECT_TRUE(log.lines().empty());
  screen->result("resultStatus={9000};memo={};result={" + part + "&sign=\"" + signature + "\"&sign_type=\"RSA\"}");
  EXPECT_TRUE(log.contains("MOVIRA_ALIPAY_PUBLIC_KEY holds no RSA public key; payment results cannot be verified"));
}

TEST_F(PaymentTest, APaymentHandedOverAgainGivesUpTheEarlierOne) {
  auto screen = moneyScreenWith("5");
  tap(*screen->view()->findByIdentifier("payBtnBress"));
  const std::string first = handedOver();
  // Tapping pay again replaces the waiting order without any return URL, and a single approval
  // then reports exactly once.
  tap(*screen->view()->findByIdentifier("payBtnBress"));
  EXPECT_NE(handedOver(), first);
  EXPECT_TRUE(returns().empty()) << "the earlier payment ends in the kit, not through the URL";
  answer(Answer::Approve);
  EXPECT_EQ(reports().size(), 1u);
}

}  // namespace
}  // namespace movira::orderstest
