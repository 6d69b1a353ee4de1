#include "orders/MoneyViewController.h"

#include "platform/foundation/Text.h"

namespace movira {

void MoneyViewController::viewDidLoad() {
  PaymentScreen::viewDidLoad();
  moneyTemp.clear();
}

void MoneyViewController::payBtnBress() {
  // What would go out as 0.00 or less, or could not be charged to the cent, pays nothing:
  // as good as empty.
  const Text amount = chargedAmount(decimalValue(momeyText->text));
  if (momeyText->text.empty() || !amount || platform::parseNumber(*amount).value_or(0) <= 0) {
    showNotice("请确认支付金额");
    return;
  }
  payOrder();
}

Text MoneyViewController::getOrderInfo() {
  const Text amount = chargedAmount(decimalValue(momeyText->text));
  if (!amount) return std::nullopt;
  moneyTemp = *amount;
  return orderInfoFor(moneyTemp);
}

}  // namespace movira
