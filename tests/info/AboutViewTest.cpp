/*
 * Tests the about page through a shared ScreenStack fixture. SetUp gives the bundle a short
 * version string and registers the about scene on the stack's storyboard, and openPage pushes a
 * new page onto the stack. Each test reads the labels' text, taps the labels through Interaction,
 * and compares what the shared Application and Telephony recorded. A test that changes the contact
 * ways writes the settings before it calls openPage.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "info/AboutView.h"
#include "info/AboutViewScene.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/services/Telephony.h"
#include "platform/services/WebView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Interaction.h"
#include "support/ScreenStack.h"

namespace movira {
namespace {

using platform::Interaction;
using platform::Telephony;
using Urls = std::vector<std::string>;

class AboutViewTest : public testing::Test {
 protected:
  void SetUp() override {
    // The version label must show this value after its prefix, as "当前版本: 2.0.5 beta".
    platform::Bundle::main().setInfoValue("CFBundleShortVersionString", "2.0.5 beta");
    registerAboutScene(*stack.board);
  }

  std::shared_ptr<AboutView> openPage() { return stack.push<AboutView>(kAboutScene); }

  // Counts only the page view's direct subviews that are web views. Each phone tap is expected to
  // add exactly one.
  static size_t webViews(AboutView& page) {
    size_t count = 0;
    for (const auto& view : page.view()->subviews())
      count += std::dynamic_pointer_cast<platform::WebView>(view) ? 1 : 0;
    return count;
  }

  // Returns a reference to the application's own list, so a check sees every URL opened so far in
  // this test, in order.
  static const Urls& opened() { return platform::Application::shared().openedURLs(); }

  testsupport::ScreenStack stack;
};

TEST_F(AboutViewTest, ShowsTheVersionAndTheLocalContactWaysByDefault) {
  // The bar is hidden before the push so that the check after it proves that opening the page
  // shows the bar again.
  stack.navigation->setNavigationBarHidden(true, false);
  auto page = openPage();
  EXPECT_FALSE(stack.navigation->isNavigationBarHidden());
  EXPECT_EQ(page->versionLabel->text, "当前版本: 2.0.5 beta");
  EXPECT_EQ(page->phoneLabel->text, "客服电话: 4008123456");
  EXPECT_EQ(page->linkLabel->text, "官方网站: http://localhost:8080/");
  EXPECT_EQ(page->sendMailLabel->text, "客服邮箱: support@localhost");

  ASSERT_TRUE(Interaction::tap(*page->linkLabel));
  ASSERT_TRUE(Interaction::tap(*page->sendMailLabel));
  EXPECT_EQ(opened(), (Urls{"http://localhost:8080/", "mailto://support@localhost"}));
}

// Every tap on the phone places a call through a web view of its own; the web and mail taps
// leave the app where it is; the version takes no taps.
TEST_F(AboutViewTest, EachTapGoesItsOwnWay) {
  platform::Settings::set("MOVIRA_SERVICE_PHONE", "4006668888");
  platform::Settings::set("MOVIRA_HOME_PAGE", "http://movira.example/about?from=app");
  platform::Settings::set("MOVIRA_SUPPORT_EMAIL", "help@movira.example");
  auto page = openPage();
  // The count is taken after the page has loaded, so the later comparison counts only the views
  // that the taps add.
  const size_t viewsBefore = page->view()->subviews().size();

  // The result of this tap is not asserted. The test only requires that it places no call and
  // opens no URL, which the lists checked below confirm.
  Interaction::tap(*page->versionLabel);
  ASSERT_TRUE(Interaction::tap(*page->phoneLabel));
  ASSERT_TRUE(Interaction::tap(*page->phoneLabel));
  // Lets queued main-loop work finish before the recorded calls and web views are counted.
  platform::RunLoop::main().settle();
  EXPECT_EQ(Telephony::shared().calls(), (std::vector<std::string>{"4006668888", "4006668888"}));
  EXPECT_EQ(webViews(*page), 2u);
  EXPECT_EQ(page->view()->subviews().size(), viewsBefore + 2);

  ASSERT_TRUE(Interaction::tap(*page->linkLabel));
  ASSERT_TRUE(Interaction::tap(*page->sendMailLabel));
  EXPECT_EQ(opened(), (Urls{"http://movira.example/about?from=app", "mailto://help@movira.example"}));
  // The web and mail taps must leave the about page on top and raise no alert.
  EXPECT_EQ(stack.navigation->topViewController(), page);
  EXPECT_TRUE(platform::AlertView::visibleAlerts().empty());
}

TEST_F(AboutViewTest, AContactThatMakesNoUrlOpensNothing) {
  // The phone number has spaces, the home page has a space and no scheme, and the address has a
  // space. Each is expected to make no URL, so no tap may place a call or open anything.
  platform::Settings::set("MOVIRA_SERVICE_PHONE", "400 666 8888");
  platform::Settings::set("MOVIRA_HOME_PAGE", "movira 首页");
  platform::Settings::set("MOVIRA_SUPPORT_EMAIL", "help desk@movira.example");
  auto page = openPage();
  // The tap results are not asserted here. Only what the taps record afterwards is checked.
  for (auto* label : {&page->phoneLabel, &page->linkLabel, &page->sendMailLabel}) Interaction::tap(**label);
  platform::RunLoop::main().settle();
  EXPECT_TRUE(Telephony::shared().calls().empty());
  EXPECT_TRUE(opened().empty());
}

}  // namespace
}  // namespace movira
