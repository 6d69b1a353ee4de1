#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/WaitView.h"
#include "orders/ZBarOverlay.h"
#include "platform/net/UrlConnection.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"

namespace movira {

// "查快递": the person types or scans a waybill number, picks the courier company and
// searches; the tracking service's XML reply arrives on the main thread and its tracking
// text, "暂无记录!" or an error shows below. Touches are off on the screen while a search runs.
class ExpressView : public platform::ViewController,
                    public ZBarOverlayHost,
                    public platform::TextFieldDelegate,
                    public platform::TableViewDataSource,
                    public platform::TableViewDelegate,
                    public platform::UrlConnectionDelegate {
 public:
  static constexpr double kSearchTimeout = 30.0;

  // Company names as the list shows them, each with the service's code, in list order.
  std::vector<std::pair<std::string, std::string>> dic;

  // Outlets of the scene.
  std::shared_ptr<platform::TextField> numCardTextFeild;
  std::shared_ptr<platform::Button> changButton;
  std::shared_ptr<platform::Label> kuaidiLabel;
  std::shared_ptr<platform::View> cityView;
  std::shared_ptr<platform::TableView> tableView1;
  std::shared_ptr<platform::TextView> textView;

  // The reply's bytes as they arrive.
  std::string tempData;

  // The scene (ExpressScene.cpp): builds the views and connects the outlets and actions.
  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;

  void getData();
  void doRight();
  void changStyle();
  void clickView();
  void ScanBtnPress();
  void doSearch();

  void textFieldDidBeginEditing(platform::TextField& textField) override;
  bool textFieldShouldReturn(platform::TextField& textField) override;

  int tableViewNumberOfRowsInSection(platform::TableView& tableView, int section) override;
  std::shared_ptr<platform::TableViewCell> tableViewCellForRowAtIndexPath(
      platform::TableView& tableView, const platform::IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(platform::TableView& tableView, const platform::IndexPath& indexPath) override;

  void connectionDidReceiveResponse(platform::UrlConnection& connection, const platform::HttpUrlResponse& response) override;
  void connectionDidReceiveData(platform::UrlConnection& connection, const std::string& data) override;
  void connectionDidFinishLoading(platform::UrlConnection& connection) override;
  void connectionDidFailWithError(platform::UrlConnection& connection, const std::string& errorDescription) override;

 protected:
  platform::ViewController& readerHost() override { return *this; }
  platform::TextField& readerField() override { return *numCardTextFeild; }

 private:
  // The end of a search, whatever its outcome: the busy panel goes and touches come back.
  void endSearch();
  // A reply that is no tracking reply: the customer is told that the data was bad, and the
  // reply is not kept, so that searching again asks the service again.
  void replyUnreadable(const platform::UrlConnection& connection);

  std::shared_ptr<WaitView> wait;
  std::shared_ptr<platform::UrlConnection> _urlConnection;
};

}  // namespace movira
