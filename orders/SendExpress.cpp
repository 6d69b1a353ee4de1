/*
 * The customer's order list. Orders and points are loaded on a worker thread and shown newest
 * first, under a header with the user ID and the points. Row presses, long presses and taps become
 * alerts, segues to the pay, scan and rating screens, or server calls (delete, resend or cancel,
 * hand-over) whose replies come back to this screen. Shared state ties these steps together: _id
 * and _index of the last row touched, orderID for the next segue, telString for the call, and
 * getData for the pending load. The list reloads on each appearance and is emptied on each
 * disappearance.
 */
#include "orders/SendExpress.h"

#include <algorithm>

#include "backend/BrekkoApi.h"
#include "backend/CallPlacer.h"
#include "backend/CustomerPhone.h"
#include "backend/FormBody.h"
#include "backend/ScreenChrome.h"
#include "backend/SoftSegue.h"
#include "orders/SendExpressScene.h"
#include "platform/foundation/HandOver.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/Storyboard.h"

namespace movira {

namespace {

constexpr double kHeaderFontSize = 12;
constexpr const char* kTaken = "2";
constexpr const char* kPlatformPrice = "平台";

// Read again after every load, so a number stored elsewhere shows up in the header.
Text storedPhone() { return platform::UserDefaults::standard().stringForKey(kUserTelKey); }

// A missing reply counts as failure, as does any text but exactly "ok".
bool isOk(const std::optional<Json>& result) { return result && platform::textOf(*result) == "ok"; }

// Each header label fills the header's full height from its top.
std::shared_ptr<platform::Label> headerLabel(const char* identifier, double x, double width, std::string text) {
  auto label = std::make_shared<platform::Label>(platform::Rect{x, 0, width, SendExpress::kHeaderHeight});
  label->identifier = identifier;
  label->font = platform::Font::systemFont(kHeaderFontSize);
  label->text = std::move(text);
  return label;
}

}  // namespace

std::shared_ptr<SendExpress> SendExpress::self() { return std::static_pointer_cast<SendExpress>(shared_from_this()); }

void SendExpress::viewDidLoad() {
  ViewController::viewDidLoad();
  auto footer = std::make_shared<platform::View>();
  footer->backgroundColor = platform::Color::clear();
  detaileView->setTableFooterView(footer);
  ScreenChrome::of(ScreenKind::SendExpress).install(*this, &SendExpress::doRight);
  detaileView->backgroundColor = platform::Color::clear();
  errorAler = std::make_shared<XYZError>("温馨提示!");
  wait = WaitView::centredIn(view()->bounds().size());
  wait->reloadLable->adjustsFontSizeToFitWidth = true;
  _id = "";
  userID = storedPhone();
  // An empty string, not nothing, so the header shows "积分: " with no value until a load ends.
  jifen = "";
  // The first drawing: no rows yet, the header of the state just set.
  detaileView->reloadData();
}

void SendExpress::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  ScreenChrome::of(ScreenKind::SendExpress).screenWillAppear(*this);
  // The list reloads on every appearance, including the return from a payment or rating screen.
  doRefresh();
}

void SendExpress::viewWillDisappear(bool animated) {
  ViewController::viewWillDisappear(animated);
  platform::ProgressOverlay::dismiss();
  // The next appearance then starts with no stale rows while it loads.
  emptyList();
}

void SendExpress::buttonAc() { doRefresh(); }

void SendExpress::doRight() { popScreen(*this); }

void SendExpress::PushLastActionPress() { popScreen(*this); }

// A new thread is made only when no load is pending, because reloadTableViewData clears getData.
// It captures userID as it is at that moment, and it is not started again while it runs, so
// repeated presses give one load.
void SendExpress::doRefresh() {
  if (!getData) {
    // The load holds the screen, so that it still hands over after the screen was left; the
    // reload drops getData's copy and the thread lets its own go on the main thread.
    getData = std::make_shared<platform::Thread>([screen = self(), phone = userID]() mutable {
      screen->getTableData(phone);
      platform::releaseOnMainThread(std::move(screen));
    });
  }
  if (!getData->isExecuting()) getData->start();
  emptyList();
  platform::ProgressOverlay::showWithStatus("努力加载中...", true);
}

// Runs on the load thread. The wait is needed because the main-thread step reads orders and points
// by reference, and both are locals here.
void SendExpress::getTableData(const Text& phone) {
  std::optional<std::vector<std::shared_ptr<PostGoodsList>>> orders;
  std::optional<Json> points;
  // Without a number there is no customer to ask about.
  if (phone) {
    // Without a phone both stay empty, which gives an empty list and no points.
    orders = BrekkoApi::ChongZai().getUsersInvoice(phone);
    points = BrekkoApi::ChongZai().getUserjife(formBody({{"tel", phone}}));
  }
  platform::performOnMainThreadAndWait([&] { reloadTableViewData(orders, points); });
}

void SendExpress::reloadTableViewData(const std::optional<std::vector<std::shared_ptr<PostGoodsList>>>& orders,
                                      const std::optional<Json>& points) {
  // A failed load shows as an empty list.
  dataArray = orders.value_or(std::vector<std::shared_ptr<PostGoodsList>>{});
  jifen = points ? platform::textOf(*points) : std::nullopt;
  // Cleared so that the next refresh makes a fresh thread with the current number.
  getData.reset();
  platform::ProgressOverlay::dismiss();
  userID = storedPhone();
  if (userID) detaileView->reloadData();
}

// A table that shows rows is told at once, so that it never asks for a row the list no
// longer has; one without rows keeps its header until a load ends.
void SendExpress::emptyList() {
  dataArray.clear();
  if (detaileView->numberOfRowsInSection(0) > 0) detaileView->reloadData();
}

int SendExpress::tableViewNumberOfRowsInSection(platform::TableView&, int) {
  return static_cast<int>(dataArray.size());
}

std::shared_ptr<platform::TableViewCell> SendExpress::tableViewCellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<PostGoodsListCell>(
      tableView.dequeueReusableCellWithIdentifier(PostGoodsListCell::kReuseIdentifier));
  if (!cell) cell = PostGoodsListCell::loadFromNib();
  // The delegates are set again on each dequeue, since a reused cell may come from any earlier
  // row.
  cell->buttonDelegate = std::static_pointer_cast<ButtonClickDelegate>(self());
  cell->gestureDelegate = std::static_pointer_cast<GestureDelegate>(self());
  // Newest first: the last order of the reply is the top row.
  const int index = static_cast<int>(dataArray.size()) - 1 - indexPath.row;
  cell->fill(*dataArray.at(static_cast<std::size_t>(index)), index);
  return cell;
}

double SendExpress::tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) {
  return PostGoodsListCell::kHeight;
}

double SendExpress::tableViewHeightForHeaderInSection(platform::TableView&, int) { return kHeaderHeight; }

std::shared_ptr<platform::View> SendExpress::tableViewViewForHeaderInSection(platform::TableView&, int) {
  const double width = view()->frame.width;
  auto header = std::make_shared<platform::View>(platform::Rect{0, 0, width, kHeaderHeight});
  header->backgroundColor = platform::Color::white();
  // Each label takes half the width, and an absent value leaves only the caption.
  header->addSubview(headerLabel("userIDLabel", 7, width / 2, userID ? "用户ID: " + *userID : "用户ID:"));
  header->addSubview(headerLabel("jifenLabel", width / 2 + 3, width / 2, jifen ? "积分: " + *jifen : "积分："));
  return header;
}

// The action follows the title that dressFor set. Any other title, such as a finished order's,
// does nothing.
void SendExpress::uploadListClick(PostGoodsListCell& cell) {
  _id = cell.ordString;
  _index = cell.tag;
  const auto title = cell.ActionButton->currentTitle();
  if (title == "是否撤单") {
    showAlert(kResendAlert, "温馨提示", "是否撤销订单！", "取消", {"重新发送", "撤销订单"});
  } else if (title == "请扫单号") {
    goOn(cell.ordString, kZBarSegue);
  } else if (title == "请您支付") {
    // A price kind of "平台" goes to the calculator segue, and anything else to kMoneySegue.
    if (cell.pricesyso->text == kPlatformPrice) {
      jieSuan(cell.ordString);
    } else {
      moneyJiesuan(cell.ordString);
    }
  } else if (title == "请您评价") {
    evaluataServe(cell.ordString);
  }
}

void SendExpress::longPressGestureAction(PostGoodsListCell& cell) {
  _id = cell.ordString;
  _index = cell.tag;
  // kTaken rows offer deletion, and all others ask whether the goods were sent.
  if (cell.stateString == kTaken) {
    showAlert(kDeleteAlert, std::nullopt, "是否删除", "取消", {"确定"});
  } else {
    showAlert(kHandOverAlert, "温馨提示！", "是否货已发", "未发", {"已发"});
  }
}

void SendExpress::tapGestureAction(PostGoodsListCell& cell) {
  showAlert(kCallAlert, std::nullopt, "是否拨打电话", "取消", {"确定"});
  // Set after the alert appears but before any answer can come, so the call uses this row's
  // number.
  telString = cell.telLabel->text;
}

// The tag tells alertViewClickedButtonAtIndex which question was answered.
void SendExpress::showAlert(int tag, Text title, const char* message, const char* cancel,
                            std::vector<std::string> others) {
  auto alert = std::make_shared<platform::AlertView>(std::move(title), message,
                                                     std::static_pointer_cast<platform::AlertViewDelegate>(self()),
                                                     cancel, std::move(others));
  alert->tag = tag;
  alert->show();
}

void SendExpress::evaluataServe(const Text& orderId) { goOn(orderId, kEvaluateSegue); }

void SendExpress::jieSuan(const Text& orderId) { goOn(orderId, kCalculerSegue); }

void SendExpress::moneyJiesuan(const Text& orderId) { goOn(orderId, kMoneySegue); }

void SendExpress::goOn(const Text& orderId, const char* segue) {
  // Stored first, because prepareForSegue reads orderID, not the argument.
  orderID = orderId;
  performSegueSoftly(*this, segue, std::any{});
}

void SendExpress::prepareForSegue(platform::StoryboardSegue& segue, const std::any&) {
  const auto& destination = segue.destinationViewController();
  const std::string& identifier = segue.identifier();
  if (identifier == kCalculerSegue || identifier == kMoneySegue) {
    // Both payment screens read these keys in PaymentScreen::setValueForKey.
    destination->setValueForKey("userTel", userID);
    destination->setValueForKey("ordStr", orderID);
  } else if (identifier == kZBarSegue) {
    destination->setValueForKey("ordID", orderID);
  } else if (identifier == kEvaluateSegue) {
    destination->setValueForKey("ordStr", orderID);
  }
}

// Index 0 is the cancel button. For the resend question, 1 resends and 2 cancels the order.
void SendExpress::alertViewClickedButtonAtIndex(platform::AlertView& alertView, int buttonIndex) {
  switch (alertView.tag) {
    case kDeleteAlert:
      if (buttonIndex == 1) confirmDelete(_id);
      break;
    case kCallAlert:
      if (buttonIndex == 1) placeCall(*view(), telString);
      break;
    case kResendAlert:
      if (buttonIndex == 1) confirmSendAgainOrCancel(ServerBaseURL() + "exp/againsend.do?", _id);
      if (buttonIndex == 2) confirmSendAgainOrCancel(ServerBaseURL() + "exp/cancelOrder.do?", _id);
      break;
    case kHandOverAlert:
      if (buttonIndex == 1) confirmHandOver(_id);
      break;
    default:
      break;
  }
}

void SendExpress::confirmDelete(const Text& orderId) {
  wait->showIn(*view());
  // The reply reaches returnDele with the id captured here, not _id, which a later press could
  // have changed.
  platform::workThenHandOver(self(), [orderId] { return deleteAndOrd(orderId); },
                             [orderId](SendExpress& screen, const std::optional<Json>& result) {
                               screen.returnDele(result, orderId);
                             });
}

std::optional<Json> SendExpress::deleteAndOrd(const Text& orderId) {
  return BrekkoApi::ChongZai().deleteUserSingle(orderId);
}

void SendExpress::returnDele(const std::optional<Json>& result, const Text& orderId) {
  wait->hide();
  const bool deleted = isOk(result);
  std::make_shared<platform::AlertView>(std::nullopt, deleted ? "删除成功！" : "删除失败！",
                                        std::weak_ptr<platform::AlertViewDelegate>{}, "取消",
                                        std::vector<std::string>{"确定"})
      ->show();
  // A failed deletion leaves the list as it is.
  if (deleted) removeOrder(orderId);
}

void SendExpress::confirmSendAgainOrCancel(const std::string& url, const Text& orderId) {
  wait->reloadLable->text = "正在执行操作";
  wait->showIn(*view());
  // The thread holds the screen only weakly, so a reply that comes after the screen is gone is
  // dropped at the lock.
  platform::Thread::detachNew(
      [screen = std::weak_ptr<SendExpress>(self()), url, orderId] { getAgainOr(screen, url, orderId); });
}

void SendExpress::getAgainOr(const std::weak_ptr<SendExpress>& screen, const std::string& url, const Text& orderId) {
  // Runs on the detached thread. Only the main-thread step touches the screen.
  auto result = BrekkoApi::ChongZai().aginSendAndParam(url, formBody({{"id", orderId}}));
  platform::performOnMainThread([screen, result = std::move(result), orderId] {
    if (auto live = screen.lock()) live->sucess(result, orderId);
  });
}

void SendExpress::sucess(const std::optional<Json>& result, const Text& orderId) {
  wait->hide();
  if (isOk(result)) {
    errorAler->message = "操作成功";
    removeOrder(orderId);
  } else {
    errorAler->message = "操作失败";
  }
  errorAler->erroShow();
}

void SendExpress::confirmHandOver(const Text& orderId) {
  wait->reloadLable->text = "正在确认中";
  wait->showIn(*view());
  platform::workThenHandOver(self(), [body = formBody({{"id", orderId}})] { return getSendGoodsFinish(body); },
                             [](SendExpress& screen, const std::string& result) { screen.returnSendFinish(result); });
}

std::string SendExpress::getSendGoodsFinish(const std::string& body) { return BrekkoApi::ChongZai().tradFinish(body); }

void SendExpress::returnSendFinish(const std::string& result) {
  wait->hide();
  if (result == "ok") {
    errorAler->message = "操作成功";
    // A hand-over reloads the whole list instead of removing one row, since the order stays with a
    // new state.
    doRefresh();
  } else {
    errorAler->message = "操作失败";
  }
  errorAler->erroShow();
}

// By its id: the row pressed may have moved or gone since, when a load replaced the list.
void SendExpress::removeOrder(const Text& orderId) {
  // Example: with _index 2 and dataArray[2] holding the id, that entry goes. Otherwise the first
  // entry with the id goes, and with none nothing is removed. A negative _index becomes a huge
  // value and fails the bound check.
  const auto at = static_cast<std::size_t>(_index);
  if (at < dataArray.size() && dataArray[at]->_id == orderId) {
    dataArray.erase(dataArray.begin() + _index);
  } else if (const auto found = std::ranges::find(dataArray, orderId, [](const auto& order) { return order->_id; });
             found != dataArray.end()) {
    dataArray.erase(found);
  }
  // The table is redrawn even when nothing was removed.
  detaileView->reloadData();
}

}  // namespace movira
