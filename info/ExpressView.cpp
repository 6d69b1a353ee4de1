/*
 * Runs the tracking screen. The user picks a company from the list that the company button
 * toggles, types or scans a waybill, and searches. doSearch maps the shown company name to a code,
 * shows the wait view, blocks touches and starts a connection with itself as delegate. Incoming
 * data collects in tempData up to the reply size bound. At the end the reply is parsed and shown,
 * or an error text or alert appears. endSearch restores the screen in every outcome.
 */
#include "info/ExpressView.h"

#include <algorithm>

#include "backend/ScreenChrome.h"
#include "info/ExpressReply.h"
#include "info/TrackingService.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/WhileAlive.h"
#include "platform/net/UrlCache.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableViewCell.h"

namespace movira {

namespace {

constexpr const char* kCellIdentifier = "flag";
constexpr const char* kDefaultCompany = "rove";
constexpr const char* kBadData = "数据异常 请稍后再试!";

// An alert whose one button only closes it.
void tell(const char* title, const char* message) {
  // No delegate and no other buttons are given, so the alert only closes.
  std::make_shared<platform::AlertView>(title, message, std::weak_ptr<platform::AlertViewDelegate>{}, "确定",
                                        std::vector<std::string>{})
      ->show();
}

}  // namespace

void ExpressView::viewDidLoad() {
  ViewController::viewDidLoad();
  tableView1->backgroundColor = platform::Color::fromRGB(243, 243, 243, 1.0);
  ScreenChrome::of(ScreenKind::ExpressView).install(*this, &ExpressView::doRight);
  // Created here, not in loadView, and placed inside the company button; doSearch later reads its
  // text to pick the company code.
  kuaidiLabel = std::make_shared<platform::Label>(platform::Rect{5, 0, 304, 40});
  kuaidiLabel->identifier = "kuaidiLabel";
  kuaidiLabel->backgroundColor = platform::Color::clear();
  kuaidiLabel->text = kDefaultCompany;
  changButton->addSubview(kuaidiLabel);
  // Filled before the list can ask for rows.
  getData();
  tempData.clear();
  cityView->hidden = true;
  wait = WaitView::centredIn(view()->frame.size());
  wait->reloadLable->adjustsFontSizeToFitWidth = true;
  view()->addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>(
      platform::whileAlive(std::static_pointer_cast<ExpressView>(shared_from_this()), &ExpressView::clickView)));
}

void ExpressView::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  ScreenChrome::of(ScreenKind::ExpressView).screenWillAppear(*this);
}

// Also when the camera reader has closed.
void ExpressView::viewDidAppear(bool animated) {
  ViewController::viewDidAppear(animated);
  textView->text.clear();
}

void ExpressView::getData() {
  // Row order in the list follows this order; the first name equals kDefaultCompany, so the
  // label's starting text also resolves to a code.
  dic = {{"rove", "zhongtong"},     {"汇通快递", "huitong"}, {"申通快递", "shentong"}, {"圆通快递", "yuantong"},
         {"中通快递", "zhongtong"}, {"顺丰快递", "shunfeng"}, {"韵达快递", "yunda"}};
}

void ExpressView::doRight() {
  numCardTextFeild->resignFirstResponder();
  popScreen(*this);
}

void ExpressView::changStyle() {
  numCardTextFeild->resignFirstResponder();
  cityView->hidden = !cityView->hidden;
}

void ExpressView::clickView() {
  numCardTextFeild->resignFirstResponder();
  cityView->hidden = true;
}

void ExpressView::ScanBtnPress() { openReader(); }

void ExpressView::textFieldDidBeginEditing(platform::TextField&) { cityView->hidden = true; }

bool ExpressView::textFieldShouldReturn(platform::TextField& textField) {
  textField.resignFirstResponder();
  return true;
}

// Rows correspond one to one to dic's entries, and .at below throws for a row outside them.
int ExpressView::tableViewNumberOfRowsInSection(platform::TableView&, int) { return static_cast<int>(dic.size()); }

std::shared_ptr<platform::TableViewCell> ExpressView::tableViewCellForRowAtIndexPath(
    platform::TableView& tableView, const platform::IndexPath& indexPath) {
  auto cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
  if (!cell) cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Subtitle, kCellIdentifier);
  cell->textLabel->text = dic.at(static_cast<std::size_t>(indexPath.row)).first;
  cell->accessoryType = platform::TableViewCellAccessoryType::DisclosureIndicator;
  cell->backgroundColor = platform::Color::clear();
  return cell;
}

void ExpressView::tableViewDidSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath& indexPath) {
  numCardTextFeild->resignFirstResponder();
  kuaidiLabel->text = dic.at(static_cast<std::size_t>(indexPath.row)).first;
  kuaidiLabel->textColor = platform::Color::black();
  cityView->hidden = true;
}

void ExpressView::doSearch() {
  textView->text.clear();
  numCardTextFeild->resignFirstResponder();
  if (numCardTextFeild->text.empty()) {
    tell("提示信息", "输入信息不完整");
    return;
  }
  const std::string company = kuaidiLabel->text.value_or("");
  // Looks the label's text up among the names; for example "顺丰快递" gives "shunfeng", and a text not
  // in dic gives an empty code.
  const auto entry = std::ranges::find(dic, company, &std::pair<std::string, std::string>::first);
  const std::string code = entry == dic.end() ? std::string() : entry->second;
  tempData.clear();
  wait->showIn(*view());
  view()->userInteractionEnabled = false;
  // The search before, if any, says nothing more.
  if (_urlConnection) _urlConnection->cancel();
  // With this cache policy a stored reply for the same URL is used without loading, which is why
  // replyUnreadable removes the entry for an unreadable reply.
  _urlConnection = platform::UrlConnection::connectionWithRequest(
      {.url = trackingQueryURL(numCardTextFeild->text, code), .timeout = platform::Seconds(kSearchTimeout)},
      platform::UrlRequestCachePolicy::ReturnCacheDataElseLoad,
      std::static_pointer_cast<ExpressView>(shared_from_this()));
}

void ExpressView::connectionDidReceiveResponse(platform::UrlConnection&, const platform::HttpUrlResponse&) {
  platform::logLine("response success");
}

void ExpressView::connectionDidReceiveData(platform::UrlConnection& connection, const std::string& data) {
  // The size is checked before appending, so tempData never exceeds kMostExpressReplyBytes (1 <<
  // 20 = 1048576); holding 1,000,000 bytes, a 60,000-byte chunk cancels the search.
  if (tempData.size() + data.size() > kMostExpressReplyBytes) {
    connection.cancel();
    replyUnreadable(connection);
    return;
  }
  tempData += data;
}

void ExpressView::connectionDidFinishLoading(platform::UrlConnection& connection) {
  // Gives nothing for a reply that is not well-formed or is too large, and that case goes the same
  // way as an oversized download.
  if (const auto records = readExpressReply(tempData)) {
    platform::logLine("解析成功");
    textView->text = records->shownText();
    endSearch();
  } else {
    replyUnreadable(connection);
  }
}

void ExpressView::replyUnreadable(const platform::UrlConnection& connection) {
  platform::UrlCache::shared().removeCachedResponseForUrl(connection.originalRequest().url);
  platform::logLine("解析失败");
  textView->text = kBadData;
  endSearch();
}

void ExpressView::connectionDidFailWithError(platform::UrlConnection&, const std::string&) {
  platform::logLine("error");
  // The result text stays empty, cleared by doSearch, and the alert comes after the screen is
  // usable again.
  endSearch();
  tell("错误提示", "请检查输入是否正确或网络是否连接");
}

// Called from each ending (success, unreadable reply and failure); it clears tempData so the next
// search starts empty.
void ExpressView::endSearch() {
  wait->hide();
  view()->userInteractionEnabled = true;
  view()->alpha = 1.0;
  tempData.clear();
}

}  // namespace movira
