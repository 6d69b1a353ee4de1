/*
 * Sets the app up at launch and handles what the system hands back afterwards. At launch it
 * connects the sharing platforms, adds the push and payment-return observers to the default
 * notification center, registers for remote notifications, reposts any push payload from the
 * launch, and starts the map manager with this delegate. Remote notifications from either callback
 * go to the push client, clear the badge and are reposted as kPushNotification. A returning URL
 * goes first to the payment parser, then to the sharing kit, and the kit's answer is the call's
 * result. The observer setup calls shared_from_this, so the delegate must already be owned by a
 * shared_ptr when launch runs.
 */
#include "app/AppDelegate.h"

#include "app/SharingConnections.h"
#include "backend/NotificationNames.h"
#include "backend/PaymentSignature.h"
#include "platform/foundation/Log.h"
#include "platform/services/PushClient.h"
#include "platform/services/SharingKit.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Window.h"

namespace movira {

using platform::NotificationCenter;

namespace {

constexpr int32_t kPaymentSuccessStatus = 9000;

}  // namespace

bool AppDelegate::applicationDidFinishLaunchingWithOptions(platform::Application& application,
                                                           const Json& launchOptions) {
  application.setStatusBarHiddenWithAnimation(false, platform::StatusBarAnimation::None);
  connectSharingPlatforms(platform::SharingKit::shared());
  platform::NavigationBar::appearance().backgroundImage = "扫单_02.png";
  // The observers are added before the push client is set up below, so they are in place for any
  // connection notification that setup posts.
  observePushConnection();
  observePaymentReturns();
  auto& push = platform::PushClient::shared();
  push.registerForRemoteNotificationTypes(platform::RemoteNotificationTypeBadge |
                                          platform::RemoteNotificationTypeSound |
                                          platform::RemoteNotificationTypeAlert);
  push.setupWithOptions(launchOptions);
  // A launch caused by a remote notification carries its payload under the remote-notification
  // key, and it is reposted like one that arrives while the app runs. A non-object launchOptions,
  // a missing key or a null payload posts nothing.
  if (launchOptions.is_object()) {
    const auto payload = launchOptions.find(platform::kLaunchOptionsRemoteNotificationKey);
    if (payload != launchOptions.end() && !payload->is_null()) {
      NotificationCenter::defaultCenter().post(kPushNotification, *payload);
    }
  }
  // Without a window the tint is skipped.
  if (window) window->tintColor = platform::Color::red();
  // The manager is stored in _mapManager so it outlives this call, and this delegate, cast to its
  // map delegate base, is what it calls back.
  _mapManager = std::make_shared<platform::MapManager>();
  _mapManager->start(std::static_pointer_cast<platform::MapGeneralDelegate>(shared_from_this()));
  return true;
}

void AppDelegate::observePushConnection() {
  auto& center = NotificationCenter::defaultCenter();
  const auto self = shared_from_this();
  center.addObserver(platform::kPushNetworkDidSetupNotification, self, &AppDelegate::networkDidSetup);
  center.addObserver(platform::kPushNetworkDidCloseNotification, self, &AppDelegate::networkDidClose);
  center.addObserver(platform::kPushNetworkDidRegisterNotification, self, &AppDelegate::networkDidRegister);
  center.addObserver(platform::kPushNetworkDidLoginNotification, self, &AppDelegate::networkDidLogin);
  center.addObserver(platform::kPushNetworkDidReceiveMessageNotification, self, &AppDelegate::networkDidReceiveMessage);
}

// The reports, not a screen, hear a verified return: it is reported even when the screen that
// paid has gone.
void AppDelegate::observePaymentReturns() {
  // The observer is the const paymentReports_ built with this delegate, so every verified return
  // reaches that same reports object.
  NotificationCenter::defaultCenter().addObserver(kPaymentSucceededNotification, paymentReports_,
                                                  &PaymentReports::paymentSucceeded);
}

void AppDelegate::networkDidSetup(const platform::Notification&) { platform::logLine("已连接"); }
void AppDelegate::networkDidClose(const platform::Notification&) { platform::logLine("未连接。。。"); }
void AppDelegate::networkDidRegister(const platform::Notification&) { platform::logLine("已注册"); }
void AppDelegate::networkDidLogin(const platform::Notification&) { platform::logLine("已登录"); }
void AppDelegate::networkDidReceiveMessage(const platform::Notification& notification) {
  platform::logLine("networkDidReceiveMessage: " +
                    (notification.userInfo.is_null() ? std::string("(null)") : notification.userInfo.dump()));
}

// Zero means the network is fine and only logs. Any other code shows a one-button alert with an
// empty delegate, so closing it triggers nothing more.
void AppDelegate::onGetNetworkState(int errorCode) {
  if (errorCode == 0) {
    platform::logLine("网络连接正常");
    return;
  }
  std::make_shared<platform::AlertView>("网络异常", "确保您的网络是否打开",
                                        std::weak_ptr<platform::AlertViewDelegate>(), std::nullopt,
                                        std::vector<std::string>{"确定"})
      ->show();
}

// The payload goes to the push client first, then the badge is cleared and the payload is reposted
// for the screens.
void AppDelegate::applicationDidReceiveRemoteNotification(platform::Application& application, const Json& userInfo) {
  platform::PushClient::shared().handleRemoteNotification(userInfo);
  application.applicationIconBadgeNumber = 0;
  platform::logLine("程序外通知！");
  NotificationCenter::defaultCenter().post(kPushNotification, userInfo);
}

void AppDelegate::applicationDidReceiveRemoteNotificationFetchCompletionHandler(
    platform::Application& application, const Json& userInfo,
    const std::function<void(platform::FetchResult)>& completionHandler) {
  platform::PushClient::shared().handleRemoteNotification(userInfo);
  // An empty handler is skipped. A present one is told NoData, because nothing is downloaded on
  // this path.
  if (completionHandler) completionHandler(platform::FetchResult::NoData);
  platform::logLine("程序内通知！");
  application.applicationIconBadgeNumber = 0;
  NotificationCenter::defaultCenter().post(kPushNotification, userInfo);
}

void AppDelegate::applicationDidRegisterForRemoteNotificationsWithDeviceToken(platform::Application&,
                                                                              const std::string& deviceToken) {
  platform::PushClient::shared().registerDeviceToken(deviceToken);
}

void AppDelegate::applicationDidFailToRegisterForRemoteNotificationsWithError(platform::Application&,
                                                                              const std::string& error) {
  platform::logLine("did Fail To Register For Remote Notifications With Error: " + error);
}

bool AppDelegate::applicationOpenURLSourceApplicationAnnotation(platform::Application& application,
                                                                const std::string& url,
                                                                const std::string& sourceApplication, const Json&) {
  // Both URL entry points share routeReturnUrl. The annotation is not used.
  return routeReturnUrl(application, url, sourceApplication);
}

bool AppDelegate::applicationHandleOpenURL(platform::Application& application, const std::string& url) {
  // This entry point gets no source application, so nullopt is passed on.
  return routeReturnUrl(application, url, std::nullopt);
}

// Payment first: its success report must reach the payment screen before the kit sees the URL.
bool AppDelegate::routeReturnUrl(platform::Application& application, const std::string& url,
                                 const std::optional<std::string>& sourceApplication) {
  // A string that Url::fromString cannot read reaches parseApplication as nothing and posts
  // nothing, but the kit still receives the raw string.
  parseApplication(platform::Url::fromString(url), application);
  return platform::SharingKit::shared().handleOpenURL(url, sourceApplication);
}

void AppDelegate::parseApplication(const std::optional<platform::Url>& url, platform::Application&) {
  const auto result = handleOpenURL(url);
  // Only kPaymentSuccessStatus goes on. A non-payment URL or any other status is dropped without a
  // trace.
  if (!result || result->statusCode != kPaymentSuccessStatus) return;
  // A success whose signature does not verify is dropped too, so a safepay URL that only says 9000
  // posts nothing.
  if (!isSignedByPaymentService(*result)) return;
  // The signed part goes along, so that a screen can tell its own payment from a replayed one.
  NotificationCenter::defaultCenter().post(kPaymentSucceededNotification, std::to_string(result->statusCode),
                                           Json{{kPaymentSignedPartKey, *result->resultString}});
}

std::optional<AlixPayResult> AppDelegate::handleOpenURL(const std::optional<platform::Url>& url) {
  // Only the host decides. A URL with host "safepay" is parsed, while one with host "share" gives
  // nothing.
  if (!url || url->host() != "safepay") return std::nullopt;
  return resultFromURL(*url);
}

AlixPayResult AppDelegate::resultFromURL(const platform::Url& url) {
  // The query is percent-decoded before parsing. A URL without a query gives no text, which
  // AlixPayResult reads as empty form text.
  const Text query = url.query() ? platform::percentDecode(*url.query()) : std::nullopt;
  return AlixPayResult(query);
}

}  // namespace movira
