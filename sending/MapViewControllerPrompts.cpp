// The check for a newer version at set-up, and the prompts for remote notifications.
#include "sending/MapViewController.h"

#include <string_view>

#include "backend/BrekkoApi.h"
#include "backend/ReplyMembers.h"
#include "backend/SoftSegue.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/HandOver.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/NavigationController.h"

namespace movira {

namespace {

constexpr std::string_view kNoticePrefix = "尊敬的用户";

// A version text without its dots, read as the integer of its leading digits: 2.0.5 is 205,
// 2.1 is 21, 2.0.5b is 205.
long long versionNumber(const Text& version) {
  if (!version) return 0;
  std::string digits = *version;
  std::erase(digits, '.');
  return platform::integerValue(digits);
}

// The newest version's entry: the last of the reply's "result" -> "list".
std::optional<Json> newestEntry(const Json& reply) {
  const auto result = reply.find("result");
  if (result == reply.end() || !result->is_object()) return std::nullopt;
  const auto list = result->find("list");
  if (list == result->end() || !list->is_array() || list->empty() || !list->back().is_object()) return std::nullopt;
  return list->back();
}

// The notification's text: "aps" -> "alert", or the "body" of an alert given as a dictionary.
Text alertText(const Json& payload) {
  if (!payload.is_object()) return std::nullopt;
  const auto aps = payload.find("aps");
  if (aps == payload.end() || !aps->is_object()) return std::nullopt;
  const auto alert = aps->find("alert");
  if (alert == aps->end()) return std::nullopt;
  if (alert->is_object()) return replyText(*alert, "body");
  return alert->is_string() ? Text(alert->get<std::string>()) : std::nullopt;
}

}  // namespace

void MapViewController::getAppVerson() {
  platform::workThenHandOver(
      self(), [url = ServerBaseURL() + "cus/checkyhversion.action"] { return BrekkoApi::ChongZai().getAppVerson(url); },
      [](MapViewController& screen, const std::optional<std::string>& reply) { screen.returnAppVerson(reply); });
}

void MapViewController::returnAppVerson(const std::optional<std::string>& reply) {
  const long long installed = versionNumber(platform::Bundle::main().infoValue("CFBundleShortVersionString"));
  if (!reply) return;
  const auto json = platform::readJsonStrict(*reply);
  if (!json || !json->is_object()) return;
  const auto entry = newestEntry(*json);
  _qiyedownUrl = replyText(entry, "qiyedownUrl");
  if (versionNumber(replyText(entry, "version")) <= installed) return;

  constexpr const char* kTitle = "版本更新";
  constexpr const char* kMessage = "有新版本了，现在去跟新吗？";
  constexpr const char* kLater = "稍后跟新";
  constexpr const char* kNow = "立即更新";
  if (platform::integerValue(platform::Device::systemVersion()) >= 8) {
    pendingUpdatePrompt_ =
        std::make_shared<platform::AlertController>(kTitle, kMessage, platform::AlertControllerStyle::Alert);
    pendingUpdatePrompt_->addAction({kLater, platform::AlertActionStyle::Cancel, {}});
    std::weak_ptr<MapViewController> weakSelf = self();
    pendingUpdatePrompt_->addAction(
        {kNow, platform::AlertActionStyle::Default, [weakSelf](const platform::AlertAction&) {
           if (auto screen = weakSelf.lock()) screen->openDownloadPage();
         }});
    showUpdatePrompt();
    return;
  }
  auto alert = std::make_shared<platform::AlertView>(kTitle, kMessage,
                                                     std::static_pointer_cast<platform::AlertViewDelegate>(self()),
                                                     kLater, std::vector<std::string>{kNow});
  alert->tag = kUpdateAlert;
  alert->show();
}

// The reply may come before the screen is on screen, or while another screen is on top,
// where nothing can be presented: the prompt then comes as soon as the screen has appeared.
void MapViewController::showUpdatePrompt() {
  if (!isOnScreen()) return;
  const auto prompt = std::move(pendingUpdatePrompt_);
  presentViewController(prompt, true);
}

void MapViewController::openDownloadPage() {
  if (_qiyedownUrl) platform::Application::shared().openURL(*_qiyedownUrl);
}

void MapViewController::getPushNotification(const platform::Notification& notification) {
  const Json payload = notification.object;
  const Text text = alertText(payload);
  // What is presented over the stack (a camera reader, the share sheet) would stay above the
  // map and the prompt: it goes first, each closing itself as it would on its own. The update
  // prompt stays: it is a question of its own, which the customer would not see again.
  const auto presented = presentedViewController();
  if (presented && !std::dynamic_pointer_cast<platform::AlertController>(presented)) dismissViewControllerAnimated(true);
  if (auto navigation = navigationController()) navigation->popToRootViewControllerAnimated(true);
  auto alert = std::make_shared<platform::AlertView>("温馨提示", std::nullopt,
                                                     std::static_pointer_cast<platform::AlertViewDelegate>(self()),
                                                     "取消", std::vector<std::string>{"确定"});
  alert->tag = kNotificationAlert;
  if (text && text->starts_with(kNoticePrefix)) {
    alert->message = text;
    messageString = text;
  } else {
    alert->message = "有新的活动，是否查看？";
  }
  alert->show();
}

void MapViewController::answerNotification(const platform::AlertView& alertView, int buttonIndex) {
  if (buttonIndex != 0 && alertView.message != messageString) performSegueSoftly(*this, "pushHD", self());
}

}  // namespace movira
