#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"

namespace platform {

// The connection-state notifications that the push client posts on the default centre.
inline constexpr const char* kPushNetworkDidSetupNotification = "PushNetworkDidSetupNotification";
inline constexpr const char* kPushNetworkDidCloseNotification = "PushNetworkDidCloseNotification";
inline constexpr const char* kPushNetworkDidRegisterNotification = "PushNetworkDidRegisterNotification";
inline constexpr const char* kPushNetworkDidLoginNotification = "PushNetworkDidLoginNotification";
inline constexpr const char* kPushNetworkDidReceiveMessageNotification = "PushNetworkDidReceiveMessageNotification";

// The push-notification service's client. There is no push server here: the client keeps
// what the application hands it, and tests or the terminal front end play the service's
// side (the registration identifier, the connection events). Main thread only.
class PushClient {
 public:
  enum class ConnectionEvent { DidSetup, DidClose, DidRegister, DidLogin, DidReceiveMessage };

  static PushClient& shared();

  // Asks the system for these kinds (RemoteNotificationType bits) on the client's behalf.
  void registerForRemoteNotificationTypes(unsigned types);

  void setupWithOptions(const Json& launchOptions);
  bool isSetUp() const { return setUp_; }
  const Json& launchOptions() const { return launchOptions_; }

  void registerDeviceToken(const std::string& token);
  const std::optional<std::string>& deviceToken() const { return deviceToken_; }

  void handleRemoteNotification(const Json& payload);
  const std::vector<Json>& handledNotifications() const { return handled_; }

  // The identifier that the service issued for this device; absent until it has registered.
  const std::optional<std::string>& registrationID() const { return registrationID_; }
  void setRegistrationID(std::optional<std::string> identifier);

  // The service's side: posts the event's notification with the given user information.
  void postConnectionEvent(ConnectionEvent event, const Json& userInfo = nullptr);

  void reset();

 private:
  bool setUp_ = false;
  Json launchOptions_;
  std::optional<std::string> deviceToken_;
  std::vector<Json> handled_;
  std::optional<std::string> registrationID_;
};

}  // namespace platform
