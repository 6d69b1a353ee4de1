#pragma once

#include <map>
#include <memory>
#include <string>

#include "backend/Types.h"
#include "platform/foundation/NotificationCenter.h"

namespace movira {

// What every order is for, in the order and in its report.
inline constexpr const char* kPaymentGoodsName = "快递费";

// The screen that handed a payment over, asked to close once the payment is reported.
class PaymentReportListener {
 public:
  virtual ~PaymentReportListener() = default;
  // Whether the customer is still on the screen, so that a question there makes sense.
  virtual bool isStillShown() const = 0;
  // The back end's answer to the report: "ok" or "err".
  virtual void returnResult(const std::string& reportResult) = 0;
};

// Keeps each payment handed to the payment app, by trade number, until its verified return
// comes back, and then reports it to the back end: once per trade number, with the amount
// of the order that the return confirms, and also when the screen that paid has gone.
// Lives as long as the app; used on the main thread, the report itself runs on a worker.
class PaymentReports {
 public:
  struct Payment {
    Text ordStr;
    std::string tradeNo;
    std::string amount;
    Text userTel;
    std::weak_ptr<PaymentReportListener> screen;
  };

  // Whoever keeps the app's reports: the application delegate.
  class Owner {
   public:
    virtual ~Owner() = default;
    virtual std::shared_ptr<PaymentReports> paymentReports() const = 0;
  };

  // The reports of the running app; none before it has launched with an owner.
  static std::shared_ptr<PaymentReports> ofApplication();

  // A payment that has just been handed to the payment app.
  void await(Payment payment);
  // "sccuess": reports the awaited payment that the verified signed part names.
  void paymentSucceeded(const platform::Notification& notification);

 private:
  void report(const Payment& payment, const std::string& money);
  static void reported(const std::string& result, const std::weak_ptr<PaymentReportListener>& screen);

  std::map<std::string, Payment> awaited_;
};

}  // namespace movira
