// The send request from the dialog's OK, and the poll for a courier's acceptance.
#include "sending/MapViewController.h"

#include <string_view>

#include "app/BundleInfo.h"
#include "backend/BrekkoApi.h"
#include "backend/CallPlacer.h"
#include "backend/CustomerPhone.h"
#include "backend/FormBody.h"
#include "backend/LogExcerpt.h"
#include "backend/ReplyMembers.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/HandOver.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/PushClient.h"

namespace movira {

namespace {

constexpr std::string_view kPhoneMarker = "他的电话是";
constexpr std::size_t kPhoneDigits = 11;

// The courier's words up to the first ";", as the alert shows them.
std::string acceptanceMessage(const Text& msg) {
  const std::string text = msg.value_or("");
  return text.substr(0, text.find(';')) + "!";
}

// The courier's number: the eleven digits after the first "他的电话是". Anything else there
// is no number to call.
std::optional<std::string> courierNumber(const std::string& message) {
  const auto marker = message.find(kPhoneMarker);
  if (marker == std::string::npos) return std::nullopt;
  const std::string number = message.substr(marker + kPhoneMarker.size(), kPhoneDigits);
  if (number.size() < kPhoneDigits || number.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return number;
}

}  // namespace

void MapViewController::doButton(std::shared_ptr<platform::Button> /*sender*/) {
  SelfAlertView->phoneNumber->resignFirstResponder();
  SelfAlertView->Address->resignFirstResponder();
  const std::string typed = SelfAlertView->phoneNumber->text;
  const bool numberValid = XYZAlertview::validateMobile(typed);
  const bool addressEmpty = SelfAlertView->Address->text.empty();
  if (numberValid && !addressEmpty) {
    userTel = typed;
    platform::UserDefaults::standard().setObjectForKey(typed, kUserTelKey);
    SelfAlertView->Hidden();
    wait->reloadLable->text = "发货中。。。";
    wait->showIn(*view());
    view()->userInteractionEnabled = false;
    // The dialog is gone and the screen takes no touches, so the values stay as they are now.
    platform::workThenHandOver(self(), [body = sendBody()] { return SendThings(body); },
                               [](MapViewController& screen, const std::optional<Json>& reply) {
                                 screen.returnSendThings(reply);
                               });
    return;
  }
  if (!numberValid && !addressEmpty) {
    errorAler->message = "请输入正确的电话号码！";
  } else if (numberValid) {
    errorAler->message = "请输入正确的联系地址！";
  } else {
    errorAler->message = "请输入正确的电话号码和地址！";
  }
  errorAler->erroShow();
}

std::string MapViewController::sendBody() const {
  return formBody({{"tel", userTel},
                   {"site", SelfAlertView->Address->text},
                   {"coords", placeText(usersCoor2D)},
                   {"version", kShortVersion},
                   {"imei", platform::PushClient::shared().registrationID()},
                   {"jiage", SelfAlertView->button3->selected ? "平台" : "协商"},
                   {"fangshi", SelfAlertView->button1->selected ? "现金" : "网上"},
                   {"expresschoice", SelfAlertView->companylabel->text}});
}

std::optional<Json> MapViewController::SendThings(const std::string& body) {
  return BrekkoApi::ChongZai().sendThings(body);
}

void MapViewController::returnSendThings(const std::optional<Json>& reply) {
  platform::logLine("returnSendThings: " + (reply ? logExcerpt(reply->dump()) : std::string("(null)")));
  wait->hide();
  view()->userInteractionEnabled = true;
  dateString = replyText(reply, "date");
  if (replyTextIs(reply, "result", "ok")) {
    errorAler->message = "您的货物是Movira第" + replyText(reply, "expcount").value_or("") + "件货物";
    _mapView->removeAnnotation(point);
    point->title = "您的发货信息已发给周围5公里所有的";
    point->subtitle = "快递员";
    _mapView->addAnnotation(point);
    _mapView->selectAnnotation(point, true);
    // Without a key there is nothing to ask the back end about.
    if (dateString) {
      mutableArray.push_back(*dateString);
      storePending();
      goodsTimer.passNowOrStart();
    }
  } else {
    errorAler->message = "发货失败!";
  }
  errorAler->erroShow();
}

void MapViewController::storePending() {
  platform::UserDefaults::standard().setObjectForKey(Json(mutableArray), kPendingKey);
}

void MapViewController::CourierGetGoods() { askFrom(0); }

void MapViewController::askFrom(std::size_t position) {
  if (position >= mutableArray.size()) {
    goodsTimer.passEnded();
    return;
  }
  // One key at a time, off the main thread; each reply is handled there before the next key
  // is asked, so the list's current length decides where the pass ends.
  platform::workThenHandOver(
      self(),
      [body = formBody({{"tel", userTel}, {"date", mutableArray[position]}})] {
        return BrekkoApi::ChongZai().getCourierGoods(body);
      },
      [position](MapViewController& screen, const std::optional<Json>& reply) {
        screen.returnCourierGoods(position, reply);
      });
}

void MapViewController::returnCourierGoods(std::size_t position, const std::optional<Json>& reply) {
  if (!replyTextIs(reply, "result", "ok")) {
    askFrom(position + 1);
    return;
  }
  goodsTimer.stop();
  _mapView->deselectAnnotation(point, true);
  point->title = "请等待快递人员";
  point->subtitle = "";
  dateString.reset();
  const std::string message = acceptanceMessage(replyText(reply, "msg"));
  mutableArray.erase(mutableArray.begin() + static_cast<std::ptrdiff_t>(position));
  storePending();
  // Delivered at once: the alert is up before the pass goes on with the next key, which now
  // stands where the accepted one stood.
  platform::NotificationCenter::defaultCenter().post(kGoodsMove, message);
  askFrom(position);
}

void MapViewController::theGoodsMove(const platform::Notification& notification) {
  auto alert = std::make_shared<platform::AlertView>("温馨提示", platform::textOf(notification.object),
                                                     std::static_pointer_cast<platform::AlertViewDelegate>(self()),
                                                     "取消", std::vector<std::string>{"点击拨打电话"});
  alert->tag = kAcceptanceAlert;
  alert->show();
}

void MapViewController::answerAcceptance(const platform::AlertView& alertView, int buttonIndex) {
  if (buttonIndex == 1) {
    if (const auto number = courierNumber(alertView.message.value_or(""))) placeCall(*view(), number);
  }
  if (!mutableArray.empty()) goodsTimer.start();
}

}  // namespace movira
