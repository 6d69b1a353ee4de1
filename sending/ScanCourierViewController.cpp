/*
 * Loads and shows one courier's points and customer ratings. viewWillAppear fills the name and
 * company handed over through setValueForKey, then doRefresh starts a worker thread that posts the
 * phone number, reduces the reply to a points text and parallel rows of comment and rating, and
 * applies them on the main thread, where reloadTableViewData ends the load.
 */
#include "sending/ScanCourierViewController.h"

#include <string_view>
#include <utility>

#include "backend/BrekkoApi.h"
#include "backend/FormBody.h"
#include "backend/KeyedText.h"
#include "backend/ReplyMembers.h"
#include "backend/ScreenChrome.h"
#include "platform/foundation/HandOver.h"
#include "platform/foundation/Text.h"
#include "sending/ScanCourieTableViewCell.h"
#include "sending/StarTable.h"

namespace movira {

namespace {

// The courier page draws ratings from "0.5" up; a rating that rounds to "0.0" shows no stars.
constexpr std::string_view kUndrawnRating = "0.0";

// What one load shows: the points text and the rows of the ratings that are not zero.
struct CourierRatings {
  std::string points;
  // Both vectors are filled in the same loop, so row i of contents and row i of ratings always
  // come from the same entry.
  std::vector<Text> contents;
  std::vector<std::string> ratings;

  // The points are read from "point" whether or not there are ratings; a missing or non-array
  // "apps" gives no rows.
  static CourierRatings fromReply(const std::optional<Json>& reply) {
    const Json point = replyMember(reply, "point").value_or(Json());
    CourierRatings result{std::to_string(platform::integerValue(point)), {}, {}};
    const auto apps = replyMember(reply, "apps");
    if (!apps || !apps->is_array()) return result;
    for (const auto& entry : *apps) {
      const double rating = platform::doubleValue(replyMember(entry, "rating").value_or(Json()));
      // Only an exact zero is dropped: a rating of 0.04 is kept and formatted as "0.0", the text
      // the cell leaves undrawn.
      if (rating == 0) continue;
      result.contents.push_back(replyText(entry, "content"));
      result.ratings.push_back(platform::formatFixed(rating, 1));
    }
    return result;
  }
};

}  // namespace

// Each of the three handed-over keys is read through keyedText; any other key is left to the base
// class.
void ScanCourierViewController::setValueForKey(const std::string& key, const std::any& value) {
  if (key == "courierTel") {
    courierTel = keyedText(key, value);
  } else if (key == "courCompany") {
    courCompany = keyedText(key, value);
  } else if (key == "courName") {
    courName = keyedText(key, value);
  } else {
    ViewController::setValueForKey(key, value);
  }
}

void ScanCourierViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  // An empty footer, so that no separator lines show below the last row.
  auto footer = std::make_shared<platform::View>();
  footer->backgroundColor = platform::Color::clear();
  EtableView->setTableFooterView(footer);
  ScreenChrome::of(ScreenKind::ScanCourierViewController).install(*this, &ScanCourierViewController::doRight);
  view()->addSubview(jieguLable);
  view()->addSubview(EtableView);
  wait = WaitView::centredIn(view()->bounds().size());
  wait->reloadLable->adjustsFontSizeToFitWidth = true;
  contentArr.clear();
  ratingArr.clear();
}

void ScanCourierViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  ScreenChrome::of(ScreenKind::ScanCourierViewController).screenWillAppear(*this);
  nameLabel->text = courName;
  companyLable->text = courCompany;
  doRefresh();
  // Touches stay off until reloadTableViewData turns them on; the worker's hand-over waits for the
  // main thread, which is still in this method, so this line cannot come after that re-enable.
  view()->userInteractionEnabled = false;
}

void ScanCourierViewController::doRight() { popScreen(*this); }

void ScanCourierViewController::doRefresh() {
  // getData is set from here until reloadTableViewData resets it, so an appearance during a load
  // reuses the running thread instead of making a second one.
  if (!getData) {
    // The load holds the page from here, so that leaving at once still loads and hands over;
    // the hand-over drops getData's copy, and the worker lets its own go on the main thread,
    // where the page may end.
    auto self = std::static_pointer_cast<ScanCourierViewController>(shared_from_this());
    getData = std::make_shared<platform::Thread>([screen = std::move(self), phone = courierTel]() mutable {
      screen->getDataFromEvluate(phone);
      platform::releaseOnMainThread(std::move(screen));
    });
  }
  if (!getData->isExecuting()) getData->start();
  wait->reloadLable->text = "努力加载中";
  wait->showIn(*view());
}

void ScanCourierViewController::getDataFromEvluate(const Text& phone) {
  auto reply = BrekkoApi::ChongZai().getDataFromjife(formBody({{"phone", phone}}));
  auto shown = CourierRatings::fromReply(reply);
  // All page state is written on the main thread; the block captures by reference, which holds
  // because the worker waits here until it has run.
  platform::performOnMainThreadAndWait([&] {
    dic = std::move(reply);
    jifenLabel->text = shown.points;
    contentArr = std::move(shown.contents);
    ratingArr = std::move(shown.ratings);
    reloadTableViewData();
  });
}

void ScanCourierViewController::reloadTableViewData() {
  view()->userInteractionEnabled = true;
  // Dropping getData lets the next doRefresh make a new thread; the worker still holds the page
  // through its own capture.
  getData.reset();
  wait->hide();
  if (EtableView) EtableView->reloadData();
}

int ScanCourierViewController::tableViewNumberOfRowsInSection(platform::TableView&, int) {
  return static_cast<int>(ratingArr.size());
}

std::shared_ptr<platform::TableViewCell> ScanCourierViewController::tableViewCellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<ScanCourieTableViewCell>(
      tableView.dequeueReusableCellWithIdentifier(ScanCourieTableViewCell::kReuseIdentifier));
  if (!cell) cell = ScanCourieTableViewCell::loadFromNib();
  // The row count is ratingArr's size and contentArr has the same length, so both at() calls stay
  // in range.
  const std::string& rating = ratingArr.at(indexPath.row);
  // StarTable would draw "0.0" like "0.5", so those rows skip drawing and keep the images the cell
  // already has.
  if (rating != kUndrawnRating) StarTable::draw(rating, cell->stars());
  cell->pijiaLable->text = contentArr.at(indexPath.row);
  return cell;
}

double ScanCourierViewController::tableViewHeightForRowAtIndexPath(platform::TableView&,
                                                                   const platform::IndexPath&) {
  return kRowHeight;
}

}  // namespace movira
