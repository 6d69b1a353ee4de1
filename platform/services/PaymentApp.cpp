#include "platform/services/PaymentApp.h"

#include <stdexcept>
#include <utility>

#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Url.h"
#include "platform/ui/Application.h"

namespace platform {

namespace {

// How a signed order ends: the merchant's escaped signature, then its sign type.
constexpr std::string_view kSignMarker = "&sign=\"";
// A signed order must end in exactly this after the signature's closing quote.
constexpr std::string_view kSignTypePair = "&sign_type=\"RSA\"";

// The least amount that the service takes: one cent.
constexpr double kLeastAmount = 0.01;

// Whether the order's total_fee is an amount that can be paid.
bool hasPayableAmount(std::string_view order) {
  // A missing or unreadable total_fee refuses the order just like a small one.
  const auto fee = valueInOrder(order, "total_fee");
  const auto amount = fee ? parseNumber(*fee) : std::nullopt;
  // "0.01" is payable; "0.005" and "0" are refused.
  return amount && *amount >= kLeastAmount;
}

// status and memo go into the JSON, result is the signed success or empty, and said is the summary
// that answer returns.
struct Outcome {
  const char* status;
  const char* memo;
  std::string result;
  const char* said;
};

}  // namespace

PaymentApp& PaymentApp::shared() {
  static PaymentApp app;
  return app;
}

void PaymentApp::take(Payment payment) {
  assertMainThread();
  auto earlier = std::exchange(pending_, std::move(payment));
  // The new payment is already in place when the earlier callback runs.
  if (earlier && earlier->callback) earlier->callback(kGivenUpResult);
}

std::string PaymentApp::answer(Answer answer) {
  assertMainThread();
  if (!pending_) throw std::logic_error("no payment waits in the payment app");
  // Taken off first: the app may hand over the next payment while it handles this return.
  const Payment payment = std::move(*pending_);
  pending_.reset();
  // Answer::Fail, and any answer not matched below, keeps this failure.
  Outcome outcome{"4000", "订单支付失败", "", "the payment failed"};
  if (answer == Answer::Cancel) {
    outcome = {"6001", "用户中途取消", "", "the payment was cancelled"};
  } else if (answer == Answer::Approve && !service_) {
    outcome = {"4000", "订单签名无效", "", "the payment app refused the order: it knows no merchant key on this run"};
  } else if (answer == Answer::Approve && !hasPayableAmount(payment.order)) {
    outcome = {"4001", "订单参数错误", "", "the payment app refused the order: its amount is not a positive amount"};
  } else if (answer == Answer::Approve) {
    if (auto result = approvedResult(payment.order)) {
      outcome = {"9000", "", std::move(*result), "the payment was made"};
    } else {
      outcome = {"4000", "订单签名无效", "", "the payment app refused the order: its merchant signature does not hold"};
    }
  }
  const Json body = {{"memo", {{"ResultStatus", outcome.status}, {"memo", outcome.memo}, {"result", outcome.result}}}};
  Application::shared().openURLFromApplication(payment.scheme + "://safepay/?" + percentEncode(body.dump()),
                                               kSourceApplication);
  return std::string(outcome.said) + "; the payment app went back to the app";
}

std::optional<std::string> PaymentApp::approvedResult(const std::string& signedOrder) const {
  // rfind takes the last marker, so text in the order that looks like a marker does not split it
  // early.
  const auto marker = signedOrder.rfind(kSignMarker);
  if (marker == std::string::npos) return std::nullopt;
  const std::string order = signedOrder.substr(0, marker);
  const std::string rest = signedOrder.substr(marker + kSignMarker.size());
  const auto close = rest.find('"');
  // For a="1"&sign="xyz%3D"&sign_type="RSA", the order is a="1", the closing quote comes at 6, the
  // remainder matches, and the signature decodes to "xyz=".
  if (close == std::string::npos || rest.substr(close + 1) != kSignTypePair) return std::nullopt;
  const auto signature = percentDecode(rest.substr(0, close));
  if (!signature || !service_->signedByMerchant(order, *signature)) return std::nullopt;
  // The merchant's order gets success appended, and only that text is signed by the service.
  const std::string result = order + "&success=\"true\"";
  const auto serviceSignature = service_->sign(result);
  if (!serviceSignature) return std::nullopt;
  return result + "&sign_type=\"RSA\"&sign=\"" + *serviceSignature + "\"";
}

void PaymentApp::reset() {
  // Drops a waiting payment without calling its callback.
  service_.reset();
  pending_.reset();
}

}  // namespace platform
