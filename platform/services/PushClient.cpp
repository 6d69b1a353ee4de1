/*
 * Keeps, in one shared client, what the application passes in and hands it back through getters;
 * the setters only store values, after checking they run on the main thread, and no server is
 * contacted. Connection events become named notifications posted on the default centre, playing
 * the service's side.
 */
#include "platform/services/PushClient.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"

namespace platform {

namespace {

const char* notificationName(PushClient::ConnectionEvent event) {
  switch (event) {
    case PushClient::ConnectionEvent::DidSetup: return kPushNetworkDidSetupNotification;
    case PushClient::ConnectionEvent::DidClose: return kPushNetworkDidCloseNotification;
    case PushClient::ConnectionEvent::DidRegister: return kPushNetworkDidRegisterNotification;
    case PushClient::ConnectionEvent::DidLogin: return kPushNetworkDidLoginNotification;
    case PushClient::ConnectionEvent::DidReceiveMessage: return kPushNetworkDidReceiveMessageNotification;
  }
  // Reached only with a value outside the enum's cases; such a value posts the close notification.
  return kPushNetworkDidCloseNotification;
}

}  // namespace

PushClient& PushClient::shared() {
  static PushClient instance;
  return instance;
}

void PushClient::registerForRemoteNotificationTypes(unsigned types) {
  Application::shared().registerForRemoteNotificationTypes(types);
}

void PushClient::setupWithOptions(const Json& launchOptions) {
  assertMainThread();
  setUp_ = true;
  launchOptions_ = launchOptions;
}

void PushClient::registerDeviceToken(const std::string& token) {
  assertMainThread();
  deviceToken_ = token;
}

void PushClient::handleRemoteNotification(const Json& payload) {
  assertMainThread();
  handled_.push_back(payload);
}

void PushClient::setRegistrationID(std::optional<std::string> identifier) {
  assertMainThread();
  registrationID_ = std::move(identifier);
}

void PushClient::postConnectionEvent(ConnectionEvent event, const Json& userInfo) {
  // Posts with no sender object, and unlike the setters does not check for the main thread.
  NotificationCenter::defaultCenter().post(notificationName(event), nullptr, userInfo);
}

// Replaces every field with a freshly constructed client's, so setup, token, handled payloads and
// identifier all go back to empty.
void PushClient::reset() { *this = PushClient(); }

}  // namespace platform
