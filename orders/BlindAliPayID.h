#pragma once

#include <memory>
#include <optional>
#include <string>

#include "backend/Types.h"
#include "backend/WaitView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

namespace movira {

// Binds the Alipay account that receives the promotions' cash rebates: the customer types
// it, confirms, and the back end is asked on a worker thread; the outcome shows in the
// progress overlay. The customer may confirm again while a binding runs.
class BlindAliPayID : public platform::ViewController,
                      public platform::TextFieldDelegate,
                      public platform::AlertViewDelegate {
 public:
  // Outlet of the scene: the account as typed.
  std::shared_ptr<platform::TextField> AliPayIDText;
  // The customer's phone number as stored when the page loaded; absent before the first send.
  Text useID;

  // The scene (BlindAliPayIDScene.cpp): the field and the OK button.
  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;

  bool textFieldShouldReturn(platform::TextField& textField) override;
  // The confirmation: "确定" starts a binding, "取消" does nothing.
  void alertViewClickedButtonAtIndex(platform::AlertView& alertView, int buttonIndex) override;

  void doRight();
  void doOk();
  void clickTap();
  // The end of a binding, on the main thread.
  void returnBinDing(const std::optional<Json>& result);

 private:
  // One binding, on its worker thread, with the values taken on the main thread.
  void startBinding(const std::string& account, const Text& phone);

  std::shared_ptr<WaitView> wait;
};

}  // namespace movira
