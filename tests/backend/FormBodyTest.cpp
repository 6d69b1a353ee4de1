/*
 * Checks formBody, which joins pairs into an application/x-www-form-urlencoded body in the given
 * order. The checks run twice: once against literal strings, and once end to end through BrekkoApi
 * to a local test server that decodes the parameters again.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "backend/BrekkoApi.h"
#include "backend/FormBody.h"
#include "platform/foundation/Settings.h"
#include "support/TestHttpServer.h"

using namespace movira;

TEST(FormBody, JoinsPairsInOrderAndEncodesEachValueAsUtf8) {
  EXPECT_EQ(formBody({}), "");
  EXPECT_EQ(formBody({{"id", "7"}}), "id=7");
  EXPECT_EQ(formBody({{"b", "2"}, {"a", "1"}}), "b=2&a=1");
  // An absent value and an empty one both give "key=" with nothing after the sign.
  EXPECT_EQ(formBody({{"tel", std::nullopt}, {"imei", ""}, {"x", "1"}}), "tel=&imei=&x=1");
  EXPECT_EQ(formBody({{"goodsName", "快递费"}}), "goodsName=%E5%BF%AB%E9%80%92%E8%B4%B9");
  // Reserved characters are percent-encoded, and a space becomes %20 rather than "+", so a literal
  // "+" in the value survives as %2B.
  EXPECT_EQ(formBody({{"content", "a&b=c+d%e f"}}), "content=a%26b%3Dc%2Bd%25e%20f");
  EXPECT_EQ(kFormContentType, "application/x-www-form-urlencoded");
}

TEST(FormBody, ValuesReachTheServerAsTyped) {
  testsupport::TestHttpServer server;
  platform::Settings::set("MOVIRA_SERVER_URL", server.baseUrl());
  server.reply("exp/bindpayzh.do", R"({"result":"ok"})");
  // The account mixes separators, a sequence that looks already encoded, and non-ASCII text, and
  // the server must get back exactly what was typed.
  const std::string account = "a&phone=1+2%3D 快递";
  BrekkoApi::ChongZai().BinDingAliPayID(formBody({{"zhanghao", account}, {"phone", "13800138000"}}));

  const auto received = server.requests();
  ASSERT_EQ(received.size(), 1u);
  const std::multimap<std::string, std::string> expected = {{"zhanghao", account}, {"phone", "13800138000"}};
  EXPECT_EQ(received[0].params, expected);
}
