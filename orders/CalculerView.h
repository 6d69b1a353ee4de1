#pragma once

#include <memory>
#include <string>
#include <vector>

#include "orders/PaymentScreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

namespace movira {

// The fee calculator: a courier's fee from the parcel's weight, its destination region and
// an extra amount by a table of four zones, the volumetric weight from the three sides, and
// the payment of the fee shown.
class CalculerView : public PaymentScreen,
                     public platform::TableViewDataSource,
                     public platform::TableViewDelegate {
 public:
  // The zone of a region that no zone holds.
  static constexpr int kNoZone = 8;

  CalculerView() : PaymentScreen(ScreenKind::CalculerView) {}

  // Outlets of the scene.
  std::shared_ptr<platform::TextField> wideText;    // weight, kg
  std::shared_ptr<platform::TextField> priceText;   // extra amount, yuan
  std::shared_ptr<platform::TextField> longText;    // length, cm
  std::shared_ptr<platform::TextField> weightText;  // width, cm
  std::shared_ptr<platform::TextField> heightText;  // height, cm
  std::shared_ptr<platform::Label> results1;        // the fee, which the pay action pays
  std::shared_ptr<platform::Label> results2;        // the volumetric weight
  std::shared_ptr<platform::Button> changButton;
  std::shared_ptr<platform::View> dataview;
  std::shared_ptr<platform::TableView> tableView1;
  std::shared_ptr<platform::TextView> textView;
  std::shared_ptr<platform::ImageView> bgImageView;

  // The chosen region's name, on changButton.
  std::shared_ptr<platform::Label> cityLabel;
  // The regions in list order; the zones' regions; each zone's first and further kilogram.
  std::vector<std::string> arr;
  std::vector<std::vector<std::string>> allCity;
  std::vector<std::vector<std::string>> num;

  // The scene (CalculerScene.cpp): builds the views and connects the outlets.
  void loadView() override;
  void viewDidLoad() override;

  int searchCity1(const Text& city) const;

  // Actions of the scene.
  void doButton1();
  void doButton2();
  void doChang();
  void doTapGest();
  void hiddenTap();
  void clickCityTap();
  void jieSuan();

  Text getOrderInfo() override;

  int tableViewNumberOfRowsInSection(platform::TableView& tableView, int section) override;
  std::shared_ptr<platform::TableViewCell> tableViewCellForRowAtIndexPath(
      platform::TableView& tableView, const platform::IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(platform::TableView& tableView, const platform::IndexPath& indexPath) override;
  bool textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& textField, platform::TextRange range,
                                                               const std::string& string) override;
};

}  // namespace movira
