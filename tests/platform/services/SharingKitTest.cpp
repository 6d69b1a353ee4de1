#include <gtest/gtest.h>

#include "platform/foundation/Log.h"
#include "platform/services/SharingKit.h"

namespace platform {
namespace {

class SharingKitTest : public testing::Test {
 protected:
  void SetUp() override { kit.reset(); }
  SharingKit& kit = SharingKit::shared();
};

TEST_F(SharingKitTest, AnswersYesOnlyForTheReturnUrlsOfConnectedPlatforms) {
  LogCapture log;
  kit.connectSinaWeibo("1234567890", "0123456789abcdef0123456789abcdef", "https://example.com/cb");
  kit.connectWeChat("wx0123456789abcdef");
  struct Case {
    const char* url;
    bool handled;
  };
  const Case cases[] = {
      {"wb1234567890://response?id=1", true},
      {"WX0123456789ABCDEF://pay/?ret=0", true},
      {"tencent1105000000://qzapp/mqzone/0", false},  // QQ was not connected
      {"wb999://response", false},
      {"Movira://safepay/?x", false},
      {"not a url", false},
  };
  for (const auto& c : cases) EXPECT_EQ(kit.handleOpenURL(c.url, "com.sina.weibo"), c.handled) << c.url;
  ASSERT_EQ(kit.seenUrls().size(), std::size(cases));
  EXPECT_EQ(kit.seenUrls()[0].url, "wb1234567890://response?id=1");
  EXPECT_EQ(kit.seenUrls()[0].sourceApplication, "com.sina.weibo");
  EXPECT_TRUE(log.lines().empty()) << "the kit writes nothing, least of all its secrets";
}

TEST_F(SharingKitTest, QQAndQZoneReturnThroughTheQQIdentifier) {
  kit.connectQQ("1105000000");
  kit.connectQZone("1105000000", "AbCdEf0123456789");
  ASSERT_EQ(kit.connections().size(), 2u);
  EXPECT_EQ(kit.connections()[0].platform, SharePlatform::QQ);
  EXPECT_EQ(kit.connections()[1].platform, SharePlatform::QZone);
  EXPECT_TRUE(kit.handleOpenURL("tencent1105000000://qzapp/mqzone/0"));
  EXPECT_EQ(kit.seenUrls().back().sourceApplication, std::nullopt);
}

}  // namespace
}  // namespace platform
