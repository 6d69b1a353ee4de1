#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/Types.h"
#include "backend/WaitView.h"
#include "platform/foundation/Thread.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

namespace movira {

// One courier: name, company, points, and every rating customers left, as stars and comment.
// Each appearance loads the points and ratings on a worker thread unless a load runs.
class ScanCourierViewController : public platform::ViewController,
                                 public platform::TableViewDataSource,
                                 public platform::TableViewDelegate {
 public:
  static constexpr double kRowHeight = 108.0;

  // Handed over by the map screen under these keys before the page shows.
  Text courierTel;
  Text courCompany;
  Text courName;

  // The parsed reply of the last load.
  std::optional<Json> dic;
  // One entry per row: the comment, and the rating written with one decimal.
  std::vector<Text> contentArr;
  std::vector<std::string> ratingArr;

  // Outlets of the scene.
  std::shared_ptr<platform::Label> nameLabel;
  std::shared_ptr<platform::Label> companyLable;
  std::shared_ptr<platform::Label> jifenLabel;
  std::shared_ptr<platform::Label> jieguLable;
  std::shared_ptr<platform::TableView> EtableView;
  std::shared_ptr<platform::ImageView> star1, star2, star3, star4, star5;

  // The scene (ScanCourierScene.cpp): builds the views and connects the outlets.
  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void setValueForKey(const std::string& key, const std::any& value) override;

  void doRight();
  // Starts a load unless one runs, and puts up the busy panel.
  void doRefresh();
  // The end of a load, on the main thread.
  void reloadTableViewData();

  int tableViewNumberOfRowsInSection(platform::TableView& tableView, int section) override;
  std::shared_ptr<platform::TableViewCell> tableViewCellForRowAtIndexPath(
      platform::TableView& tableView, const platform::IndexPath& indexPath) override;
  double tableViewHeightForRowAtIndexPath(platform::TableView& tableView,
                                          const platform::IndexPath& indexPath) override;

 private:
  // The load's body, on its worker thread.
  void getDataFromEvluate(const Text& phone);

  std::shared_ptr<platform::Thread> getData;
  std::shared_ptr<WaitView> wait;
};

}  // namespace movira
