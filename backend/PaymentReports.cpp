/*
 * Matches verified payment returns to awaited payments by trade number and reports each one to the
 * back end once. paymentSucceeded finds the trade number in the signed part, takes the payment out
 * of awaited_ and hands it to report. report posts from a detached thread and passes the answer
 * back to reported on the main thread. awaited_ is used only on the main thread, as the asserts
 * require.
 */
#include "backend/PaymentReports.h"

#include <utility>

#include "backend/BrekkoApi.h"
#include "backend/FormBody.h"
#include "backend/NotificationNames.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Thread.h"
#include "platform/services/PaymentKit.h"
#include "platform/ui/Application.h"

namespace movira {

namespace {

constexpr const char* kSuccessObject = "9000";

// The verified signed part that the return carries: the order as the payment service took it.
Text signedPartOf(const platform::Notification& notification) {
  const Json& info = notification.userInfo;
  if (!info.is_object()) return std::nullopt;
  const auto part = info.find(kPaymentSignedPartKey);
  if (part == info.end() || !part->is_string()) return std::nullopt;
  return part->get<std::string>();
}

}  // namespace

std::shared_ptr<PaymentReports> PaymentReports::ofApplication() {
  // The delegate must derive from Owner; any other delegate, or none at all, gives nullptr.
  const auto owner = std::dynamic_pointer_cast<Owner>(platform::Application::shared().delegate());
  return owner ? owner->paymentReports() : nullptr;
}

void PaymentReports::await(Payment payment) {
  platform::assertMainThread();
  std::string tradeNo = payment.tradeNo;
  // A second await with the same trade number replaces the earlier payment instead of adding
  // another entry.
  awaited_.insert_or_assign(std::move(tradeNo), std::move(payment));
}

void PaymentReports::paymentSucceeded(const platform::Notification& notification) {
  platform::assertMainThread();
  // Only the object "9000" marks success; any other return is dropped without a log line.
  if (notification.object != kSuccessObject) return;
  const Text signedPart = signedPartOf(notification);
  const Text tradeNo = signedPart ? platform::valueInOrder(*signedPart, "out_trade_no") : std::nullopt;
  const auto found = tradeNo ? awaited_.find(*tradeNo) : awaited_.end();
  if (found == awaited_.end()) {
    platform::logLine("a payment return for a trade number that is not awaited is not reported");
    return;
  }
  // Taken off before the report: the same return opened again must not pay twice.
  const Payment payment = std::move(found->second);
  awaited_.erase(found);
  // What the payment service confirms was paid, whatever a screen shows by now.
  report(payment, platform::valueInOrder(*signedPart, "total_fee").value_or(payment.amount));
}

void PaymentReports::report(const Payment& payment, const std::string& money) {
  std::string body = formBody({{"id", payment.ordStr},
                               {"tradeNo", payment.tradeNo},
                               {"goodsName", kPaymentGoodsName},
                               {"money", money},
                               {"userTel", payment.userTel}});
  // The blocking back-end call runs off the main thread. The screen travels as a weak pointer, so
  // a pending report does not keep it alive.
  platform::Thread::detachNew([body = std::move(body), screen = payment.screen] {
    std::string result = BrekkoApi::ChongZai().getDataFromZhifuBao(body);
    platform::performOnMainThread([result = std::move(result), screen] { reported(result, screen); });
  });
}

void PaymentReports::reported(const std::string& result, const std::weak_ptr<PaymentReportListener>& screen) {
  platform::logLine(result == "ok" ? "上传ok" : "上传err");
  const auto shown = screen.lock();
  // A screen that is gone or no longer shown gets no answer, but the report has still been made.
  if (shown && shown->isStillShown()) shown->returnResult(result);
}

}  // namespace movira
