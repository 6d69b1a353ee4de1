/*
 * Checks the prompts the map screen raises over itself. One is the update prompt built from the
 * version list the back end returns; the other is the alert a push notification brings, which
 * shows a notice's text or offers the promotions page. The fixture helpers post notifications and
 * find the presented alert controller. Parameterised suites run the same flow over version pairs,
 * unusable version replies, payload shapes and screens presented over the navigation stack. Held
 * replies let tests act while the version request is still unanswered.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "orders/SendExpressScene.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/services/Camera.h"
#include "platform/services/SharingKit.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "info/HuoDongView.h"
#include "sending/MapScreenFixture.h"
#include "support/BarcodeImages.h"
#include "support/HeldReplies.h"

namespace movira::maptest {
namespace {

constexpr const char* kDownloadPage = "https://movira.example/download/movira.ipa";

// The newest entry comes after an older one with a different address. A test that sees the
// download page opened therefore knows the address came from the newest entry and not the first
// one.
Json versionReply(const std::string& newest) {
  return {{"result",
           {{"list", Json::array({{{"version", "1.0"}, {"qiyedownUrl", "https://old.example"}},
                                  {{"version", newest}, {"qiyedownUrl", kDownloadPage}}})}}}};
}

class MapPromptTest : public MapScreenTest {
 protected:
  // Null unless what the screen presents is an alert controller. An alert view shown another way,
  // as on an older system, reads as no prompt.
  std::shared_ptr<platform::AlertController> presentedPrompt() const {
    return std::dynamic_pointer_cast<platform::AlertController>(screen()->presentedViewController());
  }
  // Delivers a payload under the push notification name the screen listens for.
  static void notify(const Json& payload) {
    platform::NotificationCenter::defaultCenter().post(kPushNotification, payload);
  }
  // Builds the simplest payload shape: a plain string under aps.alert.
  static Json notice(const std::string& text) { return {{"aps", {{"alert", text}}}}; }
};

// One comparison case: the app's installed short version, the newest version in the reply, and
// whether a prompt should appear.
struct Versions {
  const char* installed;
  const char* newest;
  bool prompts;
};

class VersionTest : public MapPromptTest, public testing::WithParamInterface<Versions> {};

TEST_P(VersionTest, OnlyAGreaterVersionNumberBringsTheUpdatePrompt) {
  platform::Bundle::main().setInfoValue("CFBundleShortVersionString", GetParam().installed);
  server.reply(kVersionPath, versionReply(GetParam().newest).dump());
  launch();
  // The version list is fetched with GET.
  EXPECT_EQ(requestsTo(kVersionPath).at(0).method, "GET");
  const auto prompt = presentedPrompt();
  EXPECT_EQ(prompt != nullptr, GetParam().prompts);
  if (!prompt) return;
  EXPECT_EQ(prompt->title, "版本更新");
  EXPECT_EQ(prompt->message, "有新版本了，现在去跟新吗？");
  // Action 1 is the update choice, and it opens the newest entry's download page.
  prompt->pressAction(1);
  EXPECT_EQ(platform::Application::shared().openedURLs(), std::vector<std::string>{kDownloadPage});
}

// Against 2.0.5, both 2.1 and 3 bring no prompt while 2.0.6 does. 2.0.5b prompts over 2.0.4 but
// not over 2.0.5, so these pairs pin down the ordering the screen uses.
INSTANTIATE_TEST_SUITE_P(Versions, VersionTest,
                         testing::Values(Versions{"2.0.5", "2.0.6", true}, Versions{"2.0.5", "2.0.5", false},
                                         Versions{"2.0.5", "2.1", false}, Versions{"2.0.5", "3", false},
                                         Versions{"2.0.4", "2.0.5b", true}, Versions{"2.0.5", "2.0.5b", false}));

TEST_F(MapPromptTest, AVeryLongDownloadAddressStillOpens) {
  // A 100000-character path checks that the address is opened whole and not cut short.
  const std::string download = "https://movira.example/" + std::string(100000, 'x');
  server.reply(kVersionPath, Json{{"result", {{"list", Json::array({{{"version", "2.0.6"}, {"qiyedownUrl", download}}})}}}}.dump());
  launch();
  ASSERT_NE(presentedPrompt(), nullptr);
  presentedPrompt()->pressAction(1);
  EXPECT_EQ(platform::Application::shared().openedURLs(), std::vector<std::string>{download});
}

TEST_F(MapPromptTest, LaterOnlyClosesTheUpdatePrompt) {
  server.reply(kVersionPath, versionReply("2.0.6").dump());
  launch();
  ASSERT_NE(presentedPrompt(), nullptr);
  // Action 0 is the later choice; pressing it dismisses the prompt and opens nothing.
  EXPECT_EQ(presentedPrompt()->actions().at(0).title, "稍后跟新");
  presentedPrompt()->pressAction(0);
  EXPECT_EQ(presentedPrompt(), nullptr);
  EXPECT_TRUE(platform::Application::shared().openedURLs().empty());
}

TEST_F(MapPromptTest, ANotificationLeavesTheUpdatePromptToBeAnswered) {
  server.reply(kVersionPath, versionReply("2.0.6").dump());
  launch();
  ASSERT_NE(presentedPrompt(), nullptr);
  // The notice shows as an alert while the update prompt stays presented, and the prompt still
  // works afterwards.
  notify(notice("尊敬的用户，您的快件已签收"));
  EXPECT_EQ(topMessage(), "尊敬的用户，您的快件已签收");
  ASSERT_NE(presentedPrompt(), nullptr);
  presentedPrompt()->pressAction(1);
  EXPECT_EQ(platform::Application::shared().openedURLs(), std::vector<std::string>{kDownloadPage});
}

TEST_F(MapPromptTest, AnOlderSystemShowsTheUpdatePromptAsAnAlert) {
  // A system version of 7.1 makes the screen use an alert view instead of an alert controller,
  // with the same two choices in the same order.
  platform::Settings::set("MOVIRA_SYSTEM_VERSION", "7.1");
  server.reply(kVersionPath, versionReply("2.0.6").dump());
  launch();
  EXPECT_EQ(presentedPrompt(), nullptr);
  ASSERT_NE(topAlert(), nullptr);
  EXPECT_EQ(topAlert()->title, "版本更新");
  EXPECT_EQ(topAlert()->buttonTitleAtIndex(0), "稍后跟新");
  EXPECT_EQ(topAlert()->buttonTitleAtIndex(1), "立即更新");
  topAlert()->pressButton(1);
  EXPECT_EQ(platform::Application::shared().openedURLs(), std::vector<std::string>{kDownloadPage});
}

TEST_F(MapPromptTest, TheAppTakesTouchesWhileTheVersionIsAskedAndPromptsOnTheMapOnceAnswered) {
  testsupport::HeldReplies late(server);
  late.hold(kVersionPath, versionReply("2.0.6").dump());
  // launchWithoutWaiting returns before the version reply, which is held until release.
  launchWithoutWaiting();
  ASSERT_TRUE(testsupport::HeldReplies::runUntil([this] { return requestsTo(kVersionPath).size() == 1; }));

  // The back end takes its time; the person opens the menu meanwhile, and the answer comes.
  ASSERT_TRUE(Interaction::tap(*find("menu")));
  ASSERT_NE(navigation().topViewController(), screen());
  late.release();
  ASSERT_TRUE(platform::RunLoop::main().settle());
  // Settling after release presents nothing while the map is covered. The prompt appears only once
  // the menu screen is popped.
  EXPECT_EQ(navigation().presentedViewController(), nullptr) << "the prompt waits for the map";

  navigation().popViewControllerAnimated(true);
  ASSERT_NE(presentedPrompt(), nullptr);
  EXPECT_EQ(presentedPrompt()->title, "版本更新");
  presentedPrompt()->pressAction(1);
  EXPECT_EQ(platform::Application::shared().openedURLs(), std::vector<std::string>{kDownloadPage});
}

class UnusableVersionTest : public MapPromptTest, public testing::WithParamInterface<testsupport::CannedReply> {};

TEST_P(UnusableVersionTest, NoPromptAndSetUpGoesOn) {
  server.reply(kVersionPath, GetParam());
  server.reply(kPlacePath, "[]");
  launch();
  EXPECT_EQ(presentedPrompt(), nullptr);
  EXPECT_EQ(topAlert(), nullptr);
  // A place request after the location is set shows that set-up went on past the bad version
  // reply.
  locateAt(39.915, 116.404);
  EXPECT_EQ(requestsTo(kPlacePath).size(), 1u);
}

// A 404, a top-level array, an empty list, a string result and a list of bare strings each lack a
// usable version entry.
INSTANTIATE_TEST_SUITE_P(Replies, UnusableVersionTest,
                         testing::Values(testsupport::CannedReply{"", 404}, testsupport::CannedReply{"[\"2.0.6\"]"},
                                         testsupport::CannedReply{R"({"result":{"list":[]}})"},
                                         testsupport::CannedReply{R"({"result":"2.0.6"})"},
                                         testsupport::CannedReply{R"({"result":{"list":["2.0.6"]}})"}));

TEST_F(MapPromptTest, ANotificationTakesThePersonBackToTheMapBeforeItsPrompt) {
  server.reply(kPlacePath, Json::array({courier("王师傅", 39.916, 116.405)}).dump());
  offerPromotionsPage();
  launch();
  locateAt(39.915, 116.404);
  // Tapping a courier pin and then its bubble image pushes another screen over the map.
  ASSERT_TRUE(Interaction::tap(*map().viewForAnnotation(*pinsShowing("couriers.png").front())));
  ASSERT_TRUE(Interaction::tap(*find("paopaoImage")));
  ASSERT_NE(navigation().topViewController(), screen());

  // The notification pops back to the map before showing the promotion question. Button 1 then
  // pushes one promotions page.
  notify(notice("双十一快递五折"));
  EXPECT_EQ(navigation().topViewController(), screen());
  ASSERT_NE(topAlert(), nullptr);
  EXPECT_EQ(topAlert()->title, "温馨提示");
  EXPECT_EQ(topMessage(), "有新的活动，是否查看？");
  topAlert()->pressButton(1);
  ASSERT_EQ(promotionPages.size(), 1u);
  EXPECT_EQ(navigation().topViewController(), promotionPages.front());
}

// A screen presented over the stack, and how a person gets it up from the map screen.
class PresentedOverStackTest;
// Pairs a display name, used by PrintTo and the suite's name generator, with the fixture member
// that opens the screen.
struct PresentedScreen {
  const char* name;
  void (PresentedOverStackTest::*open)();
  friend void PrintTo(const PresentedScreen& screen, std::ostream* out) { *out << screen.name; }
};

class PresentedOverStackTest : public MapPromptTest, public testing::WithParamInterface<PresentedScreen> {
 public:
  // The waybill screen as the order list's segue opens it, with its reader up at once.
  void openWaybillReader() {
    // Built from the storyboard with an order ID set before the push, so the reader comes up as
    // soon as the screen does.
    auto waybill = board->instantiateViewControllerWithIdentifier(kZBarScene);
    waybill->setValueForKey("ordID", Text("1001"));
    navigation().pushViewController(waybill, true);
  }
  // Each identifier is tapped in turn, from the map's menu down to the button that opens the
  // reader or the share sheet.
  void openTrackingReader() { tapThrough({"menu", "tracking", "scanButton"}); }
  void openShareSheet() { tapThrough({"menu", "recommend", "shareButton"}); }

 protected:
  void SetUp() override {
    MapPromptTest::SetUp();
    // The camera and the share kit are shared objects that outlive a single test, so they are
    // reset before each case.
    platform::Camera::shared().reset();
    platform::SharingKit::shared().reset();
  }


  // A fatal assertion in a void helper only leaves the helper. A missing view stops the remaining
  // taps, and the test is already marked failed when it goes on.
  void tapThrough(const std::vector<std::string>& identifiers) const {
    for (const auto& identifier : identifiers) {
      const auto view = find(identifier);
      ASSERT_NE(view, nullptr) << identifier;
      ASSERT_TRUE(Interaction::tap(*view)) << identifier;
    }
  }

  // What the camera does with a waybill held in front of it.
  static std::string showWaybill() {
    // Returns the first decoded value, a note when nothing is read, or the camera's error text, so
    // a closed reader shows up as a plain string to compare.
    try {
      const auto read = platform::Camera::shared().showImageFile(
          testsupport::barcodePicture("waybill.png", {{testsupport::Symbology::Code128, "SF1234567890"}}));
      return read.empty() ? "read nothing" : "read " + read.front().data;
    } catch (const platform::CameraError& error) {
      return error.what();
    }
  }
};

TEST_P(PresentedOverStackTest, ANotificationClosesItAndPromptsOverTheMap) {
  offerPromotionsPage();
  launch();
  (this->*GetParam().open)();
  // Running the loop until idle lets the presentation finish before its state is checked.
  platform::RunLoop::main().runUntilIdle();
  ASSERT_NE(navigation().presentedViewController(), nullptr);
  ASSERT_NE(navigation().topViewController(), screen());

  notify(notice("双十一快递五折"));
  EXPECT_EQ(navigation().topViewController(), screen());
  EXPECT_EQ(navigation().presentedViewController(), nullptr);
  EXPECT_TRUE(screen()->isOnScreen());
  EXPECT_TRUE(screen()->view()->isDescendantOf(*window));
  // The navigation view being last among the window's subviews means no leftover presented view
  // lies above it.
  EXPECT_EQ(window->subviews().back(), navigation().view()) << "nothing lies over the stack";
  EXPECT_EQ(topMessage(), "有新的活动，是否查看？");
  // A waybill held up to the camera now reaches no reader, and no share has been made.
  EXPECT_EQ(showWaybill(), "no barcode reader is running: the camera is off");
  EXPECT_TRUE(platform::SharingKit::shared().shares().empty());

  // Button 1 pushes the promotions page onto the stack with nothing presented over it.
  topAlert()->pressButton(1);
  ASSERT_EQ(promotionPages.size(), 1u);
  EXPECT_EQ(navigation().topViewController(), promotionPages.front());
  EXPECT_EQ(navigation().presentedViewController(), nullptr);
  EXPECT_TRUE(promotionPages.front()->isOnScreen());
}

INSTANTIATE_TEST_SUITE_P(Screens, PresentedOverStackTest,
                         testing::Values(PresentedScreen{"WaybillReader", &PresentedOverStackTest::openWaybillReader},
                                         PresentedScreen{"TrackingReader", &PresentedOverStackTest::openTrackingReader},
                                         PresentedScreen{"ShareSheet", &PresentedOverStackTest::openShareSheet}),
                         [](const auto& info) { return std::string(info.param.name); });

// A notification payload, the alert text expected, and whether button 1 should push a promotions
// page.
struct Payload {
  Json payload;
  std::string shown;
  bool opensPromotions;
};

class NotificationTest : public MapPromptTest, public testing::WithParamInterface<Payload> {};

TEST_P(NotificationTest, ANoticeShowsItsTextAndAnythingElseOffersThePromotions) {
  offerPromotionsPage();
  launch();
  notify(GetParam().payload);
  EXPECT_EQ(topMessage(), GetParam().shown);
  topAlert()->pressButton(1);
  EXPECT_EQ(promotionPages.size(), GetParam().opensPromotions ? 1u : 0u);
}

// The first two payloads, a string alert and an alert with a body, are shown as they are. A text
// without their greeting, a badge alone, or no aps at all bring the promotion question instead.
INSTANTIATE_TEST_SUITE_P(
    Payloads, NotificationTest,
    testing::Values(Payload{{{"aps", {{"alert", "尊敬的用户，您的快件已签收"}}}}, "尊敬的用户，您的快件已签收", false},
                    Payload{{{"aps", {{"alert", {{"body", "尊敬的用户，欢迎回来"}}}}}}, "尊敬的用户，欢迎回来", false},
                    Payload{{{"aps", {{"alert", "新用户注册送积分"}}}}, "有新的活动，是否查看？", true},
                    Payload{{{"aps", {{"badge", 1}}}}, "有新的活动，是否查看？", true},
                    Payload{{{"msg", "尊敬的用户"}}, "有新的活动，是否查看？", true}));

TEST_F(MapPromptTest, CancelOnlyClosesThePromotionPrompt) {
  offerPromotionsPage();
  launch();
  notify(notice("新用户注册送积分"));
  // Button 0 dismisses the promotion question without pushing anything.
  topAlert()->pressButton(0);
  EXPECT_EQ(topAlert(), nullptr);
  EXPECT_TRUE(promotionPages.empty());
}

TEST_F(MapPromptTest, OfTwoNoticesOnlyTheEarlierOneStillLeadsToThePromotions) {
  offerPromotionsPage();
  launch();
  notify(notice("尊敬的用户，第一条"));
  notify(notice("尊敬的用户，第二条"));
  EXPECT_EQ(topMessage(), "尊敬的用户，第二条");
  // The later notice's alert is on top, and OK on it pushes nothing. Only the earlier alert, shown
  // next, leads to the promotions page.
  topAlert()->pressButton(1);
  EXPECT_TRUE(promotionPages.empty());
  EXPECT_EQ(topMessage(), "尊敬的用户，第一条");
  topAlert()->pressButton(1);
  EXPECT_EQ(promotionPages.size(), 1u);
}

TEST_F(MapPromptTest, OkOnThePromotionPromptOpensThePromotionsPage) {
  // Without offerPromotionsPage, OK pushes the screen's own HuoDongView.
  launch();
  notify(notice("新用户注册送积分"));
  topAlert()->pressButton(1);
  EXPECT_NE(std::dynamic_pointer_cast<HuoDongView>(navigation().topViewController()), nullptr);
}

}  // namespace
}  // namespace movira::maptest
