#pragma once

#include <any>
#include <string>

#include "backend/PaymentReports.h"
#include "backend/ScreenChrome.h"
#include "backend/Types.h"
#include "platform/services/PaymentKit.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

namespace movira {

// The app's URL scheme, through which the payment app comes back.
inline constexpr const char* kAppUrlScheme = "Movira";

// What the two payment screens share: the order with its trade number and signature, the
// hand-over to the payment kit and to the app's payment reports, which report the payment
// once it comes back as made, and the closing question. Main thread only.
class PaymentScreen : public platform::ViewController,
                      public platform::AlertViewDelegate,
                      public platform::TextFieldDelegate,
                      public PaymentReportListener {
 public:
  // Handed over by the order list under these keys before the screen shows.
  Text ordStr;
  Text userTel;
  // The trade number of the last order built here.
  Text tradeNo;
  // The payment kit's callback: paymentResult.
  platform::PaymentKit::ResultCallback result;

  void setValueForKey(const std::string& key, const std::any& value) override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void doRight();

  // The order string of a new order, which also replaces tradeNo; nothing when no trade
  // number can be made.
  virtual Text getOrderInfo() = 0;
  // 15 characters: month, day, hour, minute and second now, two digits each, then five
  // random digits from 1 to 5. Nothing without a random source.
  Text generateTradeNO() const;
  // The merchant's signature with every character but ASCII letters and digits written as
  // %XX; nothing without a usable key or when signing fails.
  Text doRsa(const std::string& orderString) const;

  // The kit's own result: verified as a return is, and then left alone.
  void paymentResult(const std::string& resultText);
  // Still on the navigation stack: a reported payment asks here whether to go back.
  bool isStillShown() const override;
  // Asks whether to go back, whatever the report's result ("ok" or "err").
  void returnResult(const std::string& reportResult) override;
  void alertViewClickedButtonAtIndex(platform::AlertView& alertView, int buttonIndex) override;
  bool textFieldShouldReturn(platform::TextField& textField) override;

 protected:
  explicit PaymentScreen(ScreenKind kind) : kind_(kind) {}

  // A new order for the amount; replaces tradeNo.
  Text orderInfoFor(const std::string& amount);
  // Builds, signs and hands the order over, to be reported when it comes back as paid;
  // tells the customer when it cannot be paid.
  void payOrder();
  // An alert that only closes.
  static void showNotice(const std::string& message);
  // A typed text as a decimal number: its leading number, 0 when there is none.
  static double decimalValue(const std::string& text);
  // The amount as it is charged, rounded to the cent ("%0.2f"); nothing for an amount that
  // cannot be charged to the cent exactly: one not finite, or of fourteen digits or more
  // before the point.
  static Text chargedAmount(double amount);

 private:
  ScreenKind kind_;
};

}  // namespace movira
