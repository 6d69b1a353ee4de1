#include "orders/MoneyViewController.h"

#include "platform/foundation/Text.h"

namespace movira {

void MoneyViewController::viewDidLoad() {
  PaymentScreen::viewDidLoad();
  moneyTemp.clear();
}

void MoneyViewController::payBtnBress() {
  if (momeyText->text.empty()) {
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
