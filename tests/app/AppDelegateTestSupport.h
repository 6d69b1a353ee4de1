/*
 * Gives the app-delegate tests a fixture that stands for a process before launch. SetUp resets the
 * shared application, push client, sharing kit, visible alerts and navigation-bar appearance. It
 * then registers the main storyboard and writes every sharing setting and the payment public key.
 * Tests call launch, which hands the fixture's fresh AppDelegate to the shared application. A test
 * that changes a setting must therefore do so after SetUp and before launch.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/AppDelegate.h"
#include "app/MainStoryboard.h"
#include "app/SharingConnections.h"
#include "backend/PaymentSignature.h"
#include "platform/foundation/Settings.h"
#include "platform/services/PushClient.h"
#include "platform/services/SharingKit.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Storyboard.h"
#include "support/TestKeyPair.h"

namespace movira {

// The sharing kit's configuration as the tests give it.
inline constexpr const char* kWeiboKey = "2045436852";
inline constexpr const char* kWeiboSecret = "4d4f1dd53ef4797fdb3cdead2141673e";
inline constexpr const char* kWeiboRedirect = "https://movira.example/weibo";
inline constexpr const char* kQQAppId = "1104617535";
inline constexpr const char* kQQAppKey = "Zr5cc4IqT8gK0sRp";
inline constexpr const char* kWeChatAppId = "wx5f1c2d3e4f5a6b7c";

// A process that has not launched yet, with every outside service fresh and configured.
class AppDelegateTest : public testing::Test {
 protected:
  // The shared services are reset first, so connections, seen URLs or alerts left by an earlier
  // test cannot reach this one.
  void SetUp() override {
    auto& application = platform::Application::shared();
    application.reset();
    platform::PushClient::shared().reset();
    platform::SharingKit::shared().reset();
    platform::AlertView::dismissAll();
    platform::NavigationBar::appearance() = {};
    registerMainStoryboard(*platform::Storyboard::main());
    for (const auto& [name, value] : {std::pair{kWeiboAppKeySetting, kWeiboKey},
                                      {kWeiboAppSecretSetting, kWeiboSecret},
                                      {kWeiboRedirectUrlSetting, kWeiboRedirect},
                                      {kQQAppIdSetting, kQQAppId},
                                      {kQQAppKeySetting, kQQAppKey},
                                      {kWeChatAppIdSetting, kWeChatAppId}}) {
      platform::Settings::set(name, value);
    }
    // The payment key comes from the test key pair, so results signed with TestKeyPair::shared()
    // can verify and results signed by another key cannot.
    platform::Settings::set(kPaymentPublicKeySetting, testsupport::TestKeyPair::shared().publicKeyBase64());
  }

  // An empty options object carries no remote notification, so by default launch posts no push
  // notification.
  void launch(const Json& launchOptions = Json::object()) {
    platform::Application::shared().launch(delegate, launchOptions);
  }

  std::shared_ptr<AppDelegate> delegate = std::make_shared<AppDelegate>();
};

}  // namespace movira
