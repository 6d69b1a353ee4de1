#pragma once

#include <memory>
#include <optional>
#include <string>

#include "backend/AlixPayResult.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Url.h"
#include "platform/services/MapManager.h"
#include "platform/ui/Application.h"

namespace movira {

// Wires the application to its outside services at launch, turns remote notifications into
// "pushNotification", and routes the URLs through which other apps return: payment first,
// then the sharing kit.
class AppDelegate : public platform::ApplicationDelegate,
                    public platform::MapGeneralDelegate,
                    public std::enable_shared_from_this<AppDelegate> {
 public:
  std::shared_ptr<platform::MapManager> _mapManager;

  bool applicationDidFinishLaunchingWithOptions(platform::Application& application, const Json& launchOptions) override;
  bool applicationOpenURLSourceApplicationAnnotation(platform::Application& application, const std::string& url,
                                                     const std::string& sourceApplication,
                                                     const Json& annotation) override;
  bool applicationHandleOpenURL(platform::Application& application, const std::string& url) override;
  void applicationDidRegisterForRemoteNotificationsWithDeviceToken(platform::Application& application,
                                                                   const std::string& deviceToken) override;
  void applicationDidFailToRegisterForRemoteNotificationsWithError(platform::Application& application,
                                                                   const std::string& error) override;
  void applicationDidReceiveRemoteNotification(platform::Application& application, const Json& userInfo) override;
  void applicationDidReceiveRemoteNotificationFetchCompletionHandler(
      platform::Application& application, const Json& userInfo,
      const std::function<void(platform::FetchResult)>& completionHandler) override;

  void onGetNetworkState(int errorCode) override;

  // The push client's connection state; they only log.
  void networkDidSetup(const platform::Notification& notification);
  void networkDidClose(const platform::Notification& notification);
  void networkDidRegister(const platform::Notification& notification);
  void networkDidLogin(const platform::Notification& notification);
  void networkDidReceiveMessage(const platform::Notification& notification);

  // Payment return: posts "sccuess" for a verified success that the payment app returned.
  void parseApplication(const std::optional<platform::Url>& url, platform::Application& application);
  // A result for a payment-return URL (host "safepay"), nothing for any other URL.
  std::optional<AlixPayResult> handleOpenURL(const std::optional<platform::Url>& url);
  AlixPayResult resultFromURL(const platform::Url& url);

 private:
  void observePushConnection();
  bool routeReturnUrl(platform::Application& application, const std::string& url,
                      const std::optional<std::string>& sourceApplication);
};

}  // namespace movira
