#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "info/HuoDongView.h"
#include "sending/MapScreenFixture.h"

namespace movira::maptest {
namespace {

constexpr const char* kDownloadPage = "https://movira.example/download/movira.ipa";

Json versionReply(const std::string& newest) {
  return {{"result",
           {{"list", Json::array({{{"version", "1.0"}, {"qiyedownUrl", "https://old.example"}},
                                  {{"version", newest}, {"qiyedownUrl", kDownloadPage}}})}}}};
}

class MapPromptTest : public MapScreenTest {
 protected:
  std::shared_ptr<platform::AlertController> presentedPrompt() const {
    return std::dynamic_pointer_cast<platform::AlertController>(screen()->presentedViewController());
  }
  static void notify(const Json& payload) {
    platform::NotificationCenter::defaultCenter().post(kPushNotification, payload);
  }
  static Json notice(const std::string& text) { return {{"aps", {{"alert", text}}}}; }
};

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
  EXPECT_EQ(requestsTo(kVersionPath).at(0).method, "GET");
  const auto prompt = presentedPrompt();
  EXPECT_EQ(prompt != nullptr, GetParam().prompts);
  if (!prompt) return;
  EXPECT_EQ(prompt->title, "版本更新");
  EXPECT_EQ(prompt->message, "有新版本了，现在去跟新吗？");
  prompt->pressAction(1);
  EXPECT_EQ(platform::Application::shared().openedURLs(), std::vector<std::string>{kDownloadPage});
}

INSTANTIATE_TEST_SUITE_P(Versions, VersionTest,
                         testing::Values(Versions{"2.0.5", "2.0.6", true}, Versions{"2.0.5", "2.0.5", false},
                                         Versions{"2.0.5", "2.1", false}, Versions{"2.0.5", "3", false},
                                         Versions{"2.0.4", "2.0.5b", true}, Versions{"2.0.5", "2.0.5b", false}));

TEST_F(MapPromptTest, AVeryLongDownloadAddressStillOpens) {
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
  EXPECT_EQ(presentedPrompt()->actions().at(0).title, "稍后跟新");
  presentedPrompt()->pressAction(0);
  EXPECT_EQ(presentedPrompt(), nullptr);
  EXPECT_TRUE(platform::Application::shared().openedURLs().empty());
}

TEST_F(MapPromptTest, AnOlderSystemShowsTheUpdatePromptAsAnAlert) {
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

class UnusableVersionTest : public MapPromptTest, public testing::WithParamInterface<testsupport::CannedReply> {};

TEST_P(UnusableVersionTest, NoPromptAndSetUpGoesOn) {
  server.reply(kVersionPath, GetParam());
  server.reply(kPlacePath, "[]");
  launch();
  EXPECT_EQ(presentedPrompt(), nullptr);
  EXPECT_EQ(topAlert(), nullptr);
  locateAt(39.915, 116.404);
  EXPECT_EQ(requestsTo(kPlacePath).size(), 1u);
}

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
  ASSERT_TRUE(Interaction::tap(*map().viewForAnnotation(*pinsShowing("couriers.png").front())));
  ASSERT_TRUE(Interaction::tap(*find("paopaoImage")));
  ASSERT_NE(navigation().topViewController(), screen());

  notify(notice("双十一快递五折"));
  EXPECT_EQ(navigation().topViewController(), screen());
  ASSERT_NE(topAlert(), nullptr);
  EXPECT_EQ(topAlert()->title, "温馨提示");
  EXPECT_EQ(topMessage(), "有新的活动，是否查看？");
  topAlert()->pressButton(1);
  ASSERT_EQ(promotionPages.size(), 1u);
  EXPECT_EQ(navigation().topViewController(), promotionPages.front());
}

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
  topAlert()->pressButton(1);
  EXPECT_TRUE(promotionPages.empty());
  EXPECT_EQ(topMessage(), "尊敬的用户，第一条");
  topAlert()->pressButton(1);
  EXPECT_EQ(promotionPages.size(), 1u);
}

TEST_F(MapPromptTest, OkOnThePromotionPromptOpensThePromotionsPage) {
  launch();
  notify(notice("新用户注册送积分"));
  topAlert()->pressButton(1);
  EXPECT_NE(std::dynamic_pointer_cast<HuoDongView>(navigation().topViewController()), nullptr);
}

}  // namespace
}  // namespace movira::maptest
