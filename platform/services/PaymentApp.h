#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/PaymentKit.h"

namespace platform {

// The payment service's app, which a person answers: it holds the one payment handed over
// last and, when answered, comes back to the paying app through "SCHEME://safepay/?RESULT",
// the result being JSON as the service writes it. A success is signed by the service; an
// order whose total_fee is not an amount of at least 0.01, or whose merchant signature does
// not hold, is refused and nothing is paid. Main thread only.
class PaymentApp {
 public:
  // The payment service behind the app: the merchant's key and its own.
  struct Service {
    // Whether the Base64 signature is the merchant's over the order.
    std::function<bool(std::string_view order, std::string_view signatureBase64)> signedByMerchant;
    // The service's own Base64 signature; nothing when it cannot sign.
    std::function<std::optional<std::string>(std::string_view result)> sign;
  };

  struct Payment {
    // The signed order string as handed over.
    std::string order;
    std::string scheme;
    PaymentKit::ResultCallback callback;
  };

  enum class Answer { Approve, Cancel, Fail };

  // What the app sends back for a payment given up in the app, with no return to the app.
  static constexpr const char* kGivenUpResult = "resultStatus={6001};memo={用户中途取消};result={}";
  // Who opens the return URL.
  static constexpr const char* kSourceApplication = "com.alipay.iphoneclient";

  static PaymentApp& shared();

  // Without a service the app refuses every order: it cannot tell who signed it.
  void setService(std::optional<Service> service) { service_ = std::move(service); }

  // A payment handed over while another waits takes its place; the kit tells the earlier
  // one's callback that it was given up.
  void take(Payment payment);
  const std::optional<Payment>& pending() const { return pending_; }

  // A person's answer to the waiting payment: the app goes back to the paying app with the
  // result. Answers what happened, in a few words. Throws std::logic_error when no payment
  // waits.
  std::string answer(Answer answer);

  void reset();

 private:
  // The result of an approval by the service: a signed success, or nothing when the order is
  // refused.
  std::optional<std::string> approvedResult(const std::string& signedOrder) const;

  std::optional<Service> service_;
  std::optional<Payment> pending_;
};

}  // namespace platform
