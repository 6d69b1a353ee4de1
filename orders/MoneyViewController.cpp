#include "orders/MoneyViewController.h"

#include <cmath>

#include "platform/foundation/Text.h"

namespace movira {

void MoneyViewController::viewDidLoad() {
  PaymentScreen::viewDidLoad();
  moneyTemp.clear();
}

void MoneyViewController::payBtnBress() {
  // What would go out as 0.00 or less, or as no number at all, pays nothing: as good as empty.
  const double amount = decimalValue(momeyText->text);
  if (momeyText->text.empty() || !std::isfinite(amount) ||
      platform::parseNumber(platform::formatFixed(amount, 2)).value_or(0) <= 0) {
    showNotice("请确认支付金额");
    return;
  }
  payOrder();
}

Text MoneyViewController::getOrderInfo() {
  moneyTemp = platform::formatFixed(decimalValue(momeyText->text), 2);
  return orderInfoFor(moneyTemp);
}

}  // namespace movira
