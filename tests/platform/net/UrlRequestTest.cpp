#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/foundation/Settings.h"
#include "platform/net/UrlRequest.h"
#include "support/TestHttpServer.h"

using namespace platform;
using testsupport::RawSocketServer;
using testsupport::TestHttpServer;

TEST(UrlRequest, PostsTheBodyWithOnlyTheRequestsOwnHeaders) {
  TestHttpServer server;
  server.reply("cus/send.do", R"({"result":"ok"})");
  const std::string body = "tel=1&site=%E5%9C%B0";
  EXPECT_EQ(sendSynchronousRequest({.url = server.baseUrl() + "cus/send.do?", .method = "POST", .body = body,
                                    .headers = {{"Content-Type", "application/x-www-form-urlencoded"}}}),
            R"({"result":"ok"})");
  // Without a content type of its own a POST carries none.
  sendSynchronousRequest({.url = server.baseUrl() + "cus/send.do", .method = "POST", .body = "x"});

  const auto received = server.requests();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].method, "POST");
  EXPECT_EQ(received[0].path, "/qmx_server/cus/send.do");
  EXPECT_EQ(received[0].body, body);
  EXPECT_EQ(received[0].contentType, "application/x-www-form-urlencoded");
  EXPECT_EQ(received[1].contentType, "");
}

TEST(UrlRequest, GetsWithoutBody) {
  TestHttpServer server;
  server.reply("cus/checkyhversion.action", "{}");
  EXPECT_EQ(sendSynchronousRequest({.url = server.baseUrl() + "cus/checkyhversion.action"}), "{}");
  const auto received = server.requests();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "GET");
  EXPECT_EQ(received[0].body, "");
}

TEST(UrlRequest, AnyResponseBodyIsTheReplyWhateverItsStatus) {
  TestHttpServer server;
  server.reply("error", R"({"result":"error"})", 500);
  server.reply("empty", "", 200);
  EXPECT_EQ(sendSynchronousRequest({.url = server.baseUrl() + "error"}), R"({"result":"error"})");
  EXPECT_EQ(sendSynchronousRequest({.url = server.baseUrl() + "missing"}), "") << "a 404 without body";
  EXPECT_EQ(sendSynchronousRequest({.url = server.baseUrl() + "empty"}), "");
}

TEST(UrlRequest, NoReplyWhenNoWholeResponseCame) {
  Settings::set("MOVIRA_HTTP_TIMEOUT", "0.3");
  RawSocketServer garbage("this is no HTTP\r\n\r\n");
  RawSocketServer cut("");
  RawSocketServer shortBody("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"result\":");
  RawSocketServer silent("", RawSocketServer::Then::Hang);
  RawSocketServer stalled("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"result\":", RawSocketServer::Then::Hang);
  const struct {
    std::string what, url;
  } cases[] = {
      {"a reply that is no HTTP", garbage.baseUrl()},
      {"a connection closed without answer", cut.baseUrl()},
      {"a body cut short", shortBody.baseUrl()},
      {"a server that never answers", silent.baseUrl()},
      {"a body that stops coming", stalled.baseUrl()},
      {"a refused connection", testsupport::unusedBaseUrl()},
      {"an address with a space", "http://127.0.0.1:1/a b"},
      {"no address at all", "not a url"},
      {"a scheme that is not HTTP", "file:///etc/hostname"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sendSynchronousRequest({.url = c.url, .method = "POST", .body = "id=1"}), std::nullopt) << c.what;
  }
  EXPECT_EQ(garbage.requests().size(), 1u) << "the request itself went out";
}

TEST(UrlRequest, TheTimeoutSettingOnlyShortensTheRequestsOwn) {
  const struct {
    std::optional<std::string> setting;
    double requested, applies;
  } cases[] = {
      {std::nullopt, 10, 10}, {"2", 10, 2}, {"0.3", 10, 0.3}, {"60", 10, 10}, {"60", 0.2, 0.2},
      {"0", 10, 10},          {"-1", 10, 10}, {"abc", 10, 10}, {"2s", 10, 10}, {"", 10, 10},
  };
  EXPECT_EQ(UrlRequest{}.timeout, Seconds(10));
  for (const auto& c : cases) {
    Settings::set("MOVIRA_HTTP_TIMEOUT", c.setting);
    UrlRequest request;
    request.timeout = Seconds(c.requested);
    EXPECT_EQ(request.effectiveTimeout(), Seconds(c.applies))
        << c.setting.value_or("(unset)") << " on " << c.requested;
  }
}
