#include "orders/PaymentScreen.h"

#include <openssl/rand.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <memory>
#include <vector>

#include "backend/AlixPayResult.h"
#include "backend/KeyedText.h"
#include "backend/PaymentSignature.h"
#include "orders/AlixPayOrder.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Url.h"

namespace movira {

namespace {

constexpr int32_t kPaymentSuccessStatus = 9000;
constexpr const char* kGoodsDescription = "快递返现活动！";
constexpr int kRandomDigits = 5;

// Now, in the device's time zone, as "MMddHHmmss".
std::string dateDigits() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%m%d%H%M%S", &local);
  return text;
}

}  // namespace

void PaymentScreen::setValueForKey(const std::string& key, const std::any& value) {
  if (key == "ordStr") {
    ordStr = keyedText(key, value);
  } else if (key == "userTel") {
    userTel = keyedText(key, value);
  } else {
    ViewController::setValueForKey(key, value);
  }
}

void PaymentScreen::viewDidLoad() {
  ViewController::viewDidLoad();
  ScreenChrome::of(kind_).install(*this, &PaymentScreen::doRight);
  result = platform::whileAlive(std::static_pointer_cast<PaymentScreen>(shared_from_this()),
                                &PaymentScreen::paymentResult);
}

void PaymentScreen::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  ScreenChrome::of(kind_).screenWillAppear(*this);
}

void PaymentScreen::doRight() { popScreen(*this); }

Text PaymentScreen::generateTradeNO() const {
  std::uint32_t random[kRandomDigits];
  if (RAND_bytes(reinterpret_cast<unsigned char*>(random), sizeof random) != 1) return std::nullopt;
  std::string number = dateDigits();
  for (const std::uint32_t value : random) number += static_cast<char>('1' + value % 5);
  return number;
}

Text PaymentScreen::doRsa(const std::string& orderString) const {
  const auto signature = signAsMerchant(orderString);
  if (!signature) return std::nullopt;
  // Base64 holds none of the four marks that percentEncode keeps, so every character but a
  // letter or digit becomes %XX: "+", "/" and "=" survive the payment service's reading.
  return platform::percentEncode(*signature);
}

Text PaymentScreen::orderInfoFor(const std::string& amount) {
  tradeNo = generateTradeNO();
  if (!tradeNo) return std::nullopt;
  AlixPayOrder order;
  order.partner = platform::Settings::get(kAlipayPartnerSetting, "");
  order.seller = platform::Settings::get(kAlipaySellerSetting, "");
  order.tradeNO = tradeNo;
  order.productName = kPaymentGoodsName;
  order.productDescription = kGoodsDescription;
  order.amount = amount;
  order.notifyURL = platform::Settings::get(kAlipayNotifyUrlSetting, "");
  return order.description();
}

void PaymentScreen::payOrder() {
  const auto reports = PaymentReports::ofApplication();
  const Text order = reports ? getOrderInfo() : std::nullopt;
  const Text signature = order ? doRsa(*order) : std::nullopt;
  if (!signature) {
    // Nothing goes to the payment app that it would have to refuse, or that nobody would report.
    showNotice("暂时无法支付，请稍后再试");
    return;
  }
  const std::string signedOrder =
      *order + "&sign=\"" + *signature + "\"&sign_type=\"" + std::string(kPaymentSignType) + "\"";
  reports->await({ordStr, *tradeNo, platform::valueInOrder(*order, "total_fee").value_or(""), userTel,
                  std::static_pointer_cast<PaymentScreen>(shared_from_this())});
  platform::PaymentKit::shared().payOrder(signedOrder, kAppUrlScheme, result);
}

void PaymentScreen::paymentResult(const std::string& resultText) {
  const AlixPayResult parsed(resultText);
  // Only the return through the URL reports a payment; this result is checked and left.
  if (parsed.statusCode == kPaymentSuccessStatus) static_cast<void>(isSignedByPaymentService(parsed));
}

bool PaymentScreen::isStillShown() const { return navigationController() != nullptr; }

// The report's result is logged by the reports; the payment was made either way.
void PaymentScreen::returnResult(const std::string&) {
  std::make_shared<platform::AlertView>(std::nullopt, "支付成功，是否返回",
                                        std::static_pointer_cast<PaymentScreen>(shared_from_this()), "取消",
                                        std::vector<std::string>{"确定"})
      ->show();
}

void PaymentScreen::alertViewClickedButtonAtIndex(platform::AlertView&, int buttonIndex) {
  if (buttonIndex == 1) popScreen(*this);
}

bool PaymentScreen::textFieldShouldReturn(platform::TextField& textField) {
  textField.resignFirstResponder();
  return true;
}

double PaymentScreen::decimalValue(const std::string& text) { return platform::doubleValue(Json(text)); }

Text PaymentScreen::chargedAmount(double amount) {
  // Below 10^13 a double's step is under a fifth of a cent, so the cents written out are the
  // cents typed; beyond, they would be an amount nobody typed.
  constexpr size_t kMostDigits = 13;
  if (!std::isfinite(amount)) return std::nullopt;
  std::string cents = platform::formatFixed(amount, 2);
  const size_t digits = cents.find('.') - (cents.front() == '-' ? 1 : 0);
  if (digits > kMostDigits) return std::nullopt;
  return cents;
}

void PaymentScreen::showNotice(const std::string& message) {
  std::make_shared<platform::AlertView>("温馨提示！", message, std::weak_ptr<platform::AlertViewDelegate>(), "取消",
                                        std::vector<std::string>{"确定"})
      ->show();
}

}  // namespace movira
