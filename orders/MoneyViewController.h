#pragma once

#include <memory>
#include <string>

#include "orders/PaymentScreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

namespace movira {

// The payment of an amount that the customer types, for an order whose price was agreed
// with the courier.
class MoneyViewController : public PaymentScreen {
 public:
  MoneyViewController() : PaymentScreen(ScreenKind::MoneyViewController) {}

  // Outlet of the scene: the amount in yuan, as typed.
  std::shared_ptr<platform::TextField> momeyText;
  // The amount of the last order built here, "%0.2f".
  std::string moneyTemp;

  // The scene (MoneyScene.cpp): builds the views and connects the outlets.
  void loadView() override;
  void viewDidLoad() override;

  // The pay action of the scene.
  void payBtnBress();

  Text getOrderInfo() override;
};

}  // namespace movira
