#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "backend/PostGoodsList.h"
#include "backend/Types.h"
#include "backend/WaitView.h"
#include "backend/XYZError.h"
#include "orders/PostGoodsListCell.h"
#include "platform/foundation/Thread.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

namespace movira {

// The customer's orders, newest first, under a header with the customer's number and points.
// Every appearance loads them anew on a thread of its own; from a row the customer cancels or
// sends again a pending order, confirms its hand-over, scans its waybill, pays, rates, deletes
// it or calls the courier. The customer is the number stored under "userTel".
class SendExpress : public platform::ViewController,
                    public platform::TableViewDataSource,
                    public platform::TableViewDelegate,
                    public platform::AlertViewDelegate,
                    public ButtonClickDelegate,
                    public GestureDelegate {
 public:
  static constexpr double kHeaderHeight = 22;

  // Outlets of the scene.
  std::shared_ptr<platform::TableView> detaileView;
  std::shared_ptr<platform::Button> refreshButton;
  std::shared_ptr<platform::Button> returnButton;

  // The orders in the back end's order; the table shows the last one first.
  std::vector<std::shared_ptr<PostGoodsList>> dataArray;
  Text userID;
  // The points as last received, in their text form.
  Text jifen = "";
  // The order last acted on by its button or a long press, and its list index then.
  Text _id = "";
  int _index = 0;
  Text telString;
  // Handed to the next screen.
  Text orderID;

  // The scene (SendExpressScene.cpp): builds the views and connects the outlets.
  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Actions of the scene.
  void buttonAc();
  void doRight();
  void PushLastActionPress();

  // Starts a load unless one runs, empties the list and shows the progress overlay.
  void doRefresh();

  int tableViewNumberOfRowsInSection(platform::TableView& tableView, int section) override;
  std::shared_ptr<platform::TableViewCell> tableViewCellForRowAtIndexPath(
      platform::TableView& tableView, const platform::IndexPath& indexPath) override;
  double tableViewHeightForRowAtIndexPath(platform::TableView& tableView,
                                          const platform::IndexPath& indexPath) override;
  double tableViewHeightForHeaderInSection(platform::TableView& tableView, int section) override;
  std::shared_ptr<platform::View> tableViewViewForHeaderInSection(platform::TableView& tableView, int section) override;

  void uploadListClick(PostGoodsListCell& cell) override;
  void longPressGestureAction(PostGoodsListCell& cell) override;
  void tapGestureAction(PostGoodsListCell& cell) override;

  void alertViewClickedButtonAtIndex(platform::AlertView& alertView, int buttonIndex) override;
  void prepareForSegue(platform::StoryboardSegue& segue, const std::any& sender) override;

  // Hand the order to the rating, the fee calculator or the typed-amount payment.
  void evaluataServe(const Text& orderId);
  void jieSuan(const Text& orderId);
  void moneyJiesuan(const Text& orderId);

 private:
  static constexpr int kDeleteAlert = 101;
  static constexpr int kCallAlert = 102;
  static constexpr int kResendAlert = 103;
  static constexpr int kHandOverAlert = 104;

  std::shared_ptr<SendExpress> self();
  // The load, on its thread, and its end on the main thread.
  void getTableData(const Text& phone);
  void reloadTableViewData(const std::optional<std::vector<std::shared_ptr<PostGoodsList>>>& orders,
                           const std::optional<Json>& points);
  void emptyList();
  void showAlert(int tag, Text title, const char* message, const char* cancel, std::vector<std::string> others);
  void goOn(const Text& orderId, const char* segue);

  // The confirmed actions: the busy panel on the main thread, the request on a worker thread
  // of its own that is given the order id, and the answer back on the main thread.
  void confirmDelete(const Text& orderId);
  static std::optional<Json> deleteAndOrd(const Text& orderId);
  void returnDele(const std::optional<Json>& result, const Text& orderId);
  void confirmSendAgainOrCancel(const std::string& url, const Text& orderId);
  static void getAgainOr(const std::weak_ptr<SendExpress>& screen, const std::string& url, const Text& orderId);
  void sucess(const std::optional<Json>& result, const Text& orderId);
  void confirmHandOver(const Text& orderId);
  static std::string getSendGoodsFinish(const std::string& body);
  void returnSendFinish(const std::string& result);
  // Takes the acted-on order out of the list when it is still there.
  void removeOrder(const Text& orderId);

  std::shared_ptr<WaitView> wait;
  std::shared_ptr<XYZError> errorAler;
  std::shared_ptr<platform::Thread> getData;
};

}  // namespace movira
