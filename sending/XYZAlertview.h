#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace movira {

// Whoever opens the send dialog learns of its OK here.
class okButtonDelegate {
 public:
  virtual ~okButtonDelegate() = default;
  virtual void doButton(std::shared_ptr<platform::Button> sender) = 0;
};

// The panel where the customer gives phone number, pick-up address and pay way. It turns
// and scales into the middle of the top screen over a dimmed background and slides out below
// the screen. OK only tells the delegate: the owner validates and calls Hidden.
class XYZAlertview : public platform::View,
                     public platform::TextFieldDelegate,
                     public platform::TableViewDataSource,
                     public platform::TableViewDelegate {
 public:
  // The phone field's tag; the map screen gives the dialog the same tag.
  static constexpr int kPhoneFieldTag = 10010;

  // Builds the subviews and observes the keyboard for the dialog's whole life.
  static std::shared_ptr<XYZAlertview> initWithFrame(const platform::Rect& frame);

  // Fixes the dialog's size and the y at which it rests while no keyboard is up.
  const platform::Rect alertViewRect;
  // Not owned: receives doButton on OK while it lives.
  std::weak_ptr<okButtonDelegate> okDelegate;

  std::shared_ptr<platform::TextField> phoneNumber;
  std::shared_ptr<platform::TextField> Address;
  // Pay way: cash, online.
  std::shared_ptr<platform::Button> button1;
  std::shared_ptr<platform::Button> button2;
  // Price kind: platform price, negotiated price. Hidden.
  std::shared_ptr<platform::Button> button3;
  std::shared_ptr<platform::Button> button4;
  std::shared_ptr<platform::Button> okButton;
  std::shared_ptr<platform::Button> cancelButton;
  // The company picker. Hidden, so the label keeps its first entry.
  std::shared_ptr<platform::Button> companyBtn;
  std::shared_ptr<platform::Label> companylabel;
  std::shared_ptr<platform::TableView> companyTableView;
  const std::vector<std::string> companyArr;
  // The dimming view; there only while the dialog is shown.
  std::shared_ptr<platform::View> backImageView;

  // Over the top screen.
  void show();
  // Slides out; the dialog leaves its superview when the slide ends.
  void Hidden();
  void removeFromSuperview1();
  // Whole-text match of a mainland mobile number.
  static bool validateMobile(const std::string& mobile);
  // The key window's root controller, followed along what each one presents.
  static std::shared_ptr<platform::ViewController> appRootViewController();

  // The controls' actions.
  void cheakButton1(platform::Control& sender);
  void cheakButton2(platform::Control& sender);
  void cheakButton3(platform::Control& sender);
  void cheakButton4(platform::Control& sender);
  void OkButton(platform::Control& sender);
  // The action of cancelButton; the field already holds that name.
  void cancelButtonAction(platform::Control& sender);
  void setlectCompanyBtnPress(platform::Control& sender);

  // The keyboard observers.
  void KeyBoardwillShowNotification(const platform::Notification& notification);
  void KeyBoardWillHidden(const platform::Notification& notification);

  // The company table.
  int tableViewNumberOfRowsInSection(platform::TableView& tableView, int section) override;
  std::shared_ptr<platform::TableViewCell> tableViewCellForRowAtIndexPath(
      platform::TableView& tableView, const platform::IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(platform::TableView& tableView, const platform::IndexPath& indexPath) override;

  // The text fields.
  bool textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& textField,
                                                               platform::TextRange range,
                                                               const std::string& string) override;
  void textFieldDidBeginEditing(platform::TextField& textField) override;
  bool textFieldShouldReturn(platform::TextField& textField) override;

  void willMoveToSuperview(const std::shared_ptr<platform::View>& newSuperview) override;

 private:
  explicit XYZAlertview(const platform::Rect& frame);
  std::shared_ptr<XYZAlertview> self();
  void buildSubviews();
  std::shared_ptr<platform::Button> makeButton(const platform::Rect& frame, const std::optional<std::string>& title,
                                               void (XYZAlertview::*action)(platform::Control&));
  std::shared_ptr<platform::Button> makeRadioButton(const platform::Rect& frame, const std::string& title,
                                                    void (XYZAlertview::*action)(platform::Control&));
  void observeKeyboard();
  void closeKeyboards();

  // Counts the showings, so that a slide-out that ends after the next show leaves it alone.
  unsigned showings_ = 0;
};

}  // namespace movira
