#pragma once

#include <memory>
#include <optional>
#include <string>

#include "backend/AlixPayResult.h"
#include "backend/PaymentReports.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Url.h"
#include "platform/services/MapManager.h"
#include "platform/ui/Application.h"

namespace movira {

// Wires the application to its outside services at launch, turns remote notifications into
// "pushNotification", and routes the URLs through which other apps return: payment first,
// then the sharing kit. Keeps the app's payment reports, which report each verified return.
class AppDelegate : public platform::ApplicationDelegate,
                    public platform::MapGeneralDelegate,
                    public PaymentReports::Owner,
                    public std::enable_shared_from_this<AppDelegate> {
 public:
  std::shared_ptr<platform::MapManager> _mapManager;

  std::shared_ptr<PaymentReports> paymentReports() const override { return paymentReports_; }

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
  void observePaymentReturns();
  bool routeReturnUrl(platform::Application& application, const std::string& url,
                      const std::optional<std::string>& sourceApplication);

  const std::shared_ptr<PaymentReports> paymentReports_ = std::make_shared<PaymentReports>();
};

}  // namespace movira
