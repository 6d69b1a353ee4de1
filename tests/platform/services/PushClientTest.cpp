/*
 * Tests the shared PushClient. Each connection event posts its own notification on the default
 * NotificationCenter with the userInfo given. Registration passes the notification types to the
 * Application. The launch options, device token, handled notifications and registration ID are
 * kept until reset(). SetUp resets both the client and the Application, so nothing one test
 * records reaches the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/services/PushClient.h"
#include "platform/ui/Application.h"

namespace platform {
namespace {

class PushClientTest : public testing::Test {
 protected:
  void SetUp() override {
    PushClient::shared().reset();
    Application::shared().reset();
  }
  PushClient& push = PushClient::shared();
};

TEST_F(PushClientTest, EachConnectionEventPostsItsNotificationWithTheUserInfo) {
  const std::vector<std::pair<PushClient::ConnectionEvent, const char*>> events = {
      {PushClient::ConnectionEvent::DidSetup, kPushNetworkDidSetupNotification},
      {PushClient::ConnectionEvent::DidClose, kPushNetworkDidCloseNotification},
      {PushClient::ConnectionEvent::DidRegister, kPushNetworkDidRegisterNotification},
      {PushClient::ConnectionEvent::DidLogin, kPushNetworkDidLoginNotification},
      {PushClient::ConnectionEvent::DidReceiveMessage, kPushNetworkDidReceiveMessageNotification},
  };
  std::vector<Notification> seen;
  // The observer is added with an empty name, and the test expects it to receive every posted
  // notification.
  NotificationCenter::defaultCenter().addObserver("", [&](const Notification& n) { seen.push_back(n); });
  // Each event carries its own notification name as content, so the userInfo check also shows
  // which post it came from.
  for (const auto& [event, name] : events) push.postConnectionEvent(event, {{"content", name}});
  ASSERT_EQ(seen.size(), events.size());
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(seen[i].name, events[i].second);
    EXPECT_EQ(seen[i].userInfo, Json({{"content", events[i].second}}));
  }
}

TEST_F(PushClientTest, KeepsWhatTheApplicationHandsIt) {
  EXPECT_FALSE(push.isSetUp());
  // The bit OR of the two types is expected back unchanged from the Application.
  push.registerForRemoteNotificationTypes(RemoteNotificationTypeBadge | RemoteNotificationTypeAlert);
  EXPECT_EQ(Application::shared().enabledRemoteNotificationTypes(),
            RemoteNotificationTypeBadge | RemoteNotificationTypeAlert);
  push.setupWithOptions({{"k", 1}});
  EXPECT_TRUE(push.isSetUp());
  EXPECT_EQ(push.launchOptions(), Json({{"k", 1}}));
  push.registerDeviceToken("a1b2");
  EXPECT_EQ(push.deviceToken(), "a1b2");
  push.handleRemoteNotification({{"aps", {{"alert", "到了"}}}});
  EXPECT_EQ(push.handledNotifications(), std::vector<Json>{Json({{"aps", {{"alert", "到了"}}}})});
}

TEST_F(PushClientTest, RegistrationIdentifierIsAbsentUntilTheServiceIssuesOne) {
  EXPECT_EQ(push.registrationID(), std::nullopt);
  push.setRegistrationID("0a1b2c3d");
  EXPECT_EQ(push.registrationID(), "0a1b2c3d");
  // reset() also clears the registration ID, so it is absent again until the service issues a new
  // one.
  push.reset();
  EXPECT_EQ(push.registrationID(), std::nullopt);
}

}  // namespace
}  // namespace platform
