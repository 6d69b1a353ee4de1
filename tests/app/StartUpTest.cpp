/*
 * Checks the app delegate's launch sequence and how it handles push, device-token, network and
 * sharing events. A launch shows the status bar and connects the sharing kit to each platform
 * whose settings are present. It then sets the navigation-bar image, enables badge, sound and
 * alert notifications, and sets up the push client with the launch options. It also makes a
 * red-tinted key window on the map scene and starts the map manager. A notification given at
 * launch is posted midway: after the push setup, and before the tint, the map manager and the
 * first screen's view. Other tests check badge clearing, log-only connection events from any
 * thread, and the network alert.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "AppDelegateTestSupport.h"
#include "app/BundleInfo.h"
#include "backend/NotificationNames.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/MapManager.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

namespace movira {
namespace {

using platform::Application;
using platform::NotificationCenter;
using platform::PushClient;
using platform::SharePlatform;
using platform::SharingKit;

TEST_F(AppDelegateTest, LaunchWiresTheApplicationToItsServices) {
  // The status bar is hidden before launch, so the test shows that launch brings it back with no
  // animation.
  Application::shared().setStatusBarHiddenWithAnimation(true, platform::StatusBarAnimation::Fade);
  launch({{"source", "springboard"}});
  auto& application = Application::shared();

  EXPECT_FALSE(application.isStatusBarHidden());
  EXPECT_EQ(application.lastStatusBarAnimation(), platform::StatusBarAnimation::None);
  const auto& connections = SharingKit::shared().connections();
  ASSERT_EQ(connections.size(), 4u);
  // QQ and QZone share one return scheme, "tencent" followed by the QQ app id. WeChat's return
  // scheme is its app id alone.
  const std::vector<std::pair<SharePlatform, std::string>> expected = {
      {SharePlatform::SinaWeibo, std::string("wb") + kWeiboKey},
      {SharePlatform::QQ, std::string("tencent") + kQQAppId},
      {SharePlatform::QZone, std::string("tencent") + kQQAppId},
      {SharePlatform::WeChat, kWeChatAppId}};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(connections[i].platform, expected[i].first) << i;
    EXPECT_EQ(connections[i].returnScheme, expected[i].second) << i;
  }
  EXPECT_EQ(platform::NavigationBar::appearance().backgroundImage, "扫单_02.png");
  EXPECT_EQ(application.enabledRemoteNotificationTypes(), platform::RemoteNotificationTypeBadge |
                                                              platform::RemoteNotificationTypeSound |
                                                              platform::RemoteNotificationTypeAlert);
  EXPECT_TRUE(PushClient::shared().isSetUp());
  EXPECT_EQ(PushClient::shared().launchOptions(), Json({{"source", "springboard"}}));
  ASSERT_TRUE(delegate->window);
  EXPECT_EQ(delegate->window->tintColor, platform::Color::red());
  EXPECT_TRUE(delegate->window->isKeyWindow());
  ASSERT_TRUE(delegate->_mapManager);
  EXPECT_TRUE(delegate->_mapManager->isStarted());
  EXPECT_EQ(platform::MapManager::current(), delegate->_mapManager);
  auto navigation = std::dynamic_pointer_cast<platform::NavigationController>(delegate->window->rootViewController());
  ASSERT_TRUE(navigation);
  // The first screen is the map scene, on top of the navigation controller.
  EXPECT_EQ(navigation->topViewController()->sceneIdentifier(), kMapScene);
}

// This uses no fixture: it registers the bundle info by itself and reads the version string back.
TEST(BundleInfo, CarriesTheVersionThatTheAppShows) {
  registerBundleInfo();
  EXPECT_EQ(platform::Bundle::main().infoValue("CFBundleShortVersionString"), "2.0.5");
}

TEST_F(AppDelegateTest, FinishingLaunchingAnswersYes) {
  EXPECT_TRUE(delegate->applicationDidFinishLaunchingWithOptions(Application::shared(), Json::object()));
}

TEST_F(AppDelegateTest, ALaunchFromARemoteNotificationPostsItDuringTheLaunchSequence) {
  const Json payload = {{"aps", {{"alert", "快递员已接单"}}}, {"type", "1"}};
  platform::LogCapture log;
  std::vector<Json> received;
  NotificationCenter::defaultCenter().addObserver(kPushNotification, [&](const platform::Notification& n) {
    received.push_back(n.object);
    // Everything before the post in the sequence is done, nothing after it.
    auto& application = Application::shared();
    EXPECT_FALSE(application.isStatusBarHidden());
    EXPECT_EQ(SharingKit::shared().connections().size(), 4u);
    EXPECT_EQ(platform::NavigationBar::appearance().backgroundImage, "扫单_02.png");
    EXPECT_NE(application.enabledRemoteNotificationTypes(), platform::RemoteNotificationTypeNone);
    EXPECT_TRUE(PushClient::shared().isSetUp());
    // Posting a login event from inside the observer shows that the connection observers are
    // attached before the push post.
    PushClient::shared().postConnectionEvent(PushClient::ConnectionEvent::DidLogin);
    EXPECT_TRUE(log.contains("已登录")) << "the connection observers are in place";
    ASSERT_TRUE(delegate->window);
    // No tint and no map manager yet, because those steps come after the post.
    EXPECT_EQ(delegate->window->tintColor, std::nullopt);
    EXPECT_EQ(delegate->_mapManager, nullptr);
    EXPECT_FALSE(delegate->window->rootViewController()->isViewLoaded()) << "before the first screen loads";
  });
  launch({{platform::kLaunchOptionsRemoteNotificationKey, payload}});
  EXPECT_EQ(received, std::vector<Json>{payload});

  int lateObserverCalls = 0;
  NotificationCenter::defaultCenter().addObserver(kPushNotification,
                                                  [&](const platform::Notification&) { ++lateObserverCalls; });
  // The post happens during launch itself, so draining the run loop delivers nothing to an
  // observer added afterwards.
  platform::RunLoop::main().runUntilIdle();
  EXPECT_EQ(lateObserverCalls, 0) << "a screen that observes later never hears of that post";
  EXPECT_EQ(received.size(), 1u);
}

TEST_F(AppDelegateTest, ALaunchWithoutANotificationPostsNothing) {
  int posts = 0;
  NotificationCenter::defaultCenter().addObserver(kPushNotification, [&](const platform::Notification&) { ++posts; });
  launch();
  EXPECT_EQ(posts, 0);
}

struct EntryCase {
  Application::RemoteNotificationEntry entry;
  const char* logLine;
  std::vector<std::string> order;
};

class RemoteNotificationEntries : public AppDelegateTest, public testing::WithParamInterface<EntryCase> {};

TEST_P(RemoteNotificationEntries, ClearTheBadgeAndPostThePayloadOnce) {
  launch();
  auto& application = Application::shared();
  application.remoteNotificationEntry = GetParam().entry;
  // A non-zero badge before delivery lets the test see the application clear it.
  application.applicationIconBadgeNumber = 3;
  const Json payload = {{"aps", {{"alert", "新消息"}, {"badge", 3}}}};
  platform::LogCapture log;
  std::vector<std::string> events;
  std::vector<Json> posted;
  NotificationCenter::defaultCenter().addObserver(kPushNotification, [&](const platform::Notification& n) {
    events.push_back("post");
    posted.push_back(n.object);
    // The badge is already zero by the time the post arrives.
    EXPECT_EQ(Application::shared().applicationIconBadgeNumber, 0);
  });
  // The handler gets NoData. With the fetch entry it runs before the post, and with the other
  // entry it is never called.
  application.deliverRemoteNotification(payload, [&](platform::FetchResult result) {
    EXPECT_EQ(result, platform::FetchResult::NoData);
    events.push_back("handler");
  });
  EXPECT_EQ(events, GetParam().order);
  EXPECT_EQ(posted, std::vector<Json>{payload});
  EXPECT_EQ(application.applicationIconBadgeNumber, 0);
  // The push client is also handed the payload, once.
  EXPECT_EQ(PushClient::shared().handledNotifications(), std::vector<Json>{payload});
  // Each entry writes a single log line of its own and nothing else.
  EXPECT_EQ(log.lines(), std::vector<std::string>{GetParam().logLine});
}

INSTANTIATE_TEST_SUITE_P(
    BothEntries, RemoteNotificationEntries,
    testing::Values(EntryCase{Application::RemoteNotificationEntry::WithoutCompletionHandler, "程序外通知！", {"post"}},
                    EntryCase{Application::RemoteNotificationEntry::WithFetchCompletionHandler,
                              "程序内通知！",
                              {"handler", "post"}}));

TEST_F(AppDelegateTest, DeviceTokenGoesToThePushClientAndAFailureIsLogged) {
  launch();
  Application::shared().deliverDeviceToken("f0e1d2c3");
  EXPECT_EQ(PushClient::shared().deviceToken(), "f0e1d2c3");
  platform::LogCapture log;
  // A registration error only writes this one log line.
  Application::shared().deliverRegistrationError("no valid aps-environment");
  EXPECT_EQ(log.lines(), std::vector<std::string>{
                             "did Fail To Register For Remote Notifications With Error: no valid aps-environment"});
}

TEST_F(AppDelegateTest, PushConnectionStateIsOnlyLogged) {
  launch();
  platform::LogCapture log;
  using Event = PushClient::ConnectionEvent;
  // Each connection event maps to one fixed log line. A received message logs its extra data as
  // JSON, or "(null)" when there is none.
  for (const auto event : {Event::DidSetup, Event::DidClose, Event::DidRegister, Event::DidLogin}) {
    PushClient::shared().postConnectionEvent(event);
  }
  PushClient::shared().postConnectionEvent(Event::DidReceiveMessage, {{"content", "你好"}});
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"已连接", "未连接。。。", "已注册", "已登录",
                                                   R"(networkDidReceiveMessage: {"content":"你好"})"}));
  // None of these events raises an alert.
  EXPECT_TRUE(platform::AlertView::visibleAlerts().empty());
}

TEST_F(AppDelegateTest, ThePushClientMayReportItsConnectionFromAnyThread) {
  launch();
  platform::LogCapture log;
  // Events posted on another thread are in the log, in order, by the time join returns.
  std::thread service([] {
    PushClient::shared().postConnectionEvent(PushClient::ConnectionEvent::DidClose);
    PushClient::shared().postConnectionEvent(PushClient::ConnectionEvent::DidReceiveMessage);
  });
  service.join();
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"未连接。。。", "networkDidReceiveMessage: (null)"}));
}

TEST_F(AppDelegateTest, ABrokenNetworkShowsTheAlertAtEveryReport) {
  launch();
  auto manager = platform::MapManager::current();
  ASSERT_TRUE(manager);
  {
    platform::LogCapture log;
    // State 0 only logs the line for a working network and shows no alert.
    manager->reportNetworkState(0);
    EXPECT_TRUE(platform::AlertView::visibleAlerts().empty());
    EXPECT_EQ(log.lines(), std::vector<std::string>{"网络连接正常"});
  }
  // Any other code, 2 or -1 here, shows the alert again at each report. It has one OK button at
  // index 0, no cancel index and no delegate, and pressing that button dismisses it.
  for (const int code : {2, -1}) {
    manager->reportNetworkState(code);
    auto alert = platform::AlertView::topmostAlert();
    ASSERT_TRUE(alert) << code;
    EXPECT_EQ(alert->title, "网络异常");
    EXPECT_EQ(alert->message, "确保您的网络是否打开");
    EXPECT_EQ(alert->cancelButtonIndex(), -1);
    ASSERT_EQ(alert->numberOfButtons(), 1);
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "确定");
    EXPECT_EQ(alert->delegate.lock(), nullptr);
    alert->pressButton(0);
    EXPECT_TRUE(platform::AlertView::visibleAlerts().empty());
  }
}

TEST_F(AppDelegateTest, SharingKeysAndSecretsNeverReachTheLog) {
  // The capture starts before launch, so the launch's own lines are checked as well as the
  // handling of a Weibo return URL.
  platform::LogCapture log;
  launch();
  Application::shared().openURLFromApplication(std::string("wb") + kWeiboKey + "://response?id=1", "com.sina.weibo");
  for (const auto& line : log.lines()) {
    for (const char* secret : {kWeiboKey, kWeiboSecret, kQQAppId, kQQAppKey, kWeChatAppId}) {
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
  }
}

TEST_F(AppDelegateTest, APlatformWithoutItsSettingsIsLeftOut) {
  // A missing setting and an empty setting both leave their platform out.
  platform::Settings::set(kQQAppKeySetting, std::nullopt);
  platform::Settings::set(kWeChatAppIdSetting, "");
  platform::LogCapture log;
  launch();
  const auto& connections = SharingKit::shared().connections();
  // Without the QQ app key, QQ still connects but QZone does not. Sina Weibo keeps its place
  // first.
  ASSERT_EQ(connections.size(), 2u);
  EXPECT_EQ(connections[0].platform, SharePlatform::SinaWeibo);
  EXPECT_EQ(connections[1].platform, SharePlatform::QQ);
  int sharingLines = 0;
  for (const auto& line : log.lines()) sharingLines += line.find("sharing is off") != std::string::npos;
  EXPECT_EQ(sharingLines, 1);
  // All the platforms left out and all their missing settings are named together in one log line.
  EXPECT_TRUE(log.contains("sharing is off for QZone, WeChat; missing settings: MOVIRA_QQ_APP_KEY, MOVIRA_WECHAT_APP_ID"));
}

}  // namespace
}  // namespace movira
