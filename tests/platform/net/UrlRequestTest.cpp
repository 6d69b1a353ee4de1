/*
 * Tests the blocking sendSynchronousRequest and loadSynchronously calls, and the setting readers
 * effectiveTimeout and maxReplyBytes. The calls run against a local HTTP test server or raw socket
 * servers that send fixed bytes. Tests check what goes out on the wire, and that any complete
 * response body is the reply whatever its status. Anything incomplete or unusable gives no reply.
 * The timeout and reply size settings are changed between calls and take effect on the next use.
 * Kept connections are per thread, and quitting cancels waiting work.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Thread.h"
#include "platform/net/UrlRequest.h"
#include "support/HeldReplies.h"
#include "support/TestHttpServer.h"

using namespace platform;
using testsupport::RawSocketServer;
using testsupport::TestHttpServer;

TEST(UrlRequest, PostsTheBodyWithOnlyTheRequestsOwnHeaders) {
  TestHttpServer server;
  server.reply("cus/send.do", R"({"result":"ok"})");
  // The body is already percent-encoded and must reach the server byte for byte as given.
  const std::string body = "tel=1&site=%E5%9C%B0";
  EXPECT_EQ(sendSynchronousRequest({.url = server.baseUrl() + "cus/send.do?", .method = "POST", .body = body,
                                    .headers = {{"Content-Type", "application/x-www-form-urlencoded"}}}),
            R"({"result":"ok"})");
  // Without a content type of its own a POST carries none.
  sendSynchronousRequest({.url = server.baseUrl() + "cus/send.do", .method = "POST", .body = "x"});

  const auto received = server.requests();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].method, "POST");
  // The received path carries the test server's base path before cus/send.do, and the trailing ?
  // of the URL leaves the path unchanged.
  EXPECT_EQ(received[0].path, "/qmx_server/cus/send.do");
  EXPECT_EQ(received[0].body, body);
  EXPECT_EQ(received[0].contentType, "application/x-www-form-urlencoded");
  // An empty content type means the bodied POST without its own header sent none.
  EXPECT_EQ(received[1].contentType, "");
}

TEST(UrlRequest, AsksForNoCompressedReply) {
  // The raw server keeps the exact request text, so a header name can be searched for directly.
  RawSocketServer server("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}");
  EXPECT_EQ(sendSynchronousRequest({.url = server.baseUrl(), .method = "POST", .body = "id=1"}), "{}");
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].find("Accept-Encoding"), std::string::npos) << server.requests()[0];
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
  // An unregistered path gets a 404 with an empty body, which is still a reply, an empty string
  // rather than nullopt.
  EXPECT_EQ(sendSynchronousRequest({.url = server.baseUrl() + "missing"}), "") << "a 404 without body";
  EXPECT_EQ(sendSynchronousRequest({.url = server.baseUrl() + "empty"}), "");
}

TEST(UrlRequest, NoReplyWhenNoWholeResponseCame) {
  // A 0.3 second timeout lets the two hanging servers end their calls quickly instead of after the
  // default 10 seconds.
  Settings::set("MOVIRA_HTTP_TIMEOUT", "0.3");
  RawSocketServer garbage("this is no HTTP\r\n\r\n");
  RawSocketServer cut("");
  RawSocketServer shortBody("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"result\":");
  RawSocketServer silent("", RawSocketServer::Then::Hang);
  // Announces 100 bytes, sends a few, then keeps the socket open, so only the timeout ends the
  // wait.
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
  // garbage received one request, so that failure came from reading the reply, not from sending.
  EXPECT_EQ(garbage.requests().size(), 1u) << "the request itself went out";
}

TEST(UrlRequest, TheTimeoutSettingOnlyShortensTheRequestsOwn) {
  // Each row gives the setting, the request's own timeout and the one that applies. A positive
  // number below the request's own replaces it: "2" on 10 gives 2. "60" on 10 keeps 10. Zero,
  // negatives, text, a unit suffix and empty are ignored.
  const struct {
    std::optional<std::string> setting;
    double requested, applies;
  } cases[] = {
      {std::nullopt, 10, 10}, {"2", 10, 2}, {"0.3", 10, 0.3}, {"60", 10, 10}, {"60", 0.2, 0.2},
      {"0", 10, 10},          {"-1", 10, 10}, {"abc", 10, 10}, {"2s", 10, 10}, {"", 10, 10},
  };
  // A default request waits 10 seconds.
  EXPECT_EQ(UrlRequest{}.timeout, Seconds(10));
  for (const auto& c : cases) {
    // nullopt clears the setting, so the unset row does not see a value left by an earlier row.
    Settings::set("MOVIRA_HTTP_TIMEOUT", c.setting);
    UrlRequest request;
    request.timeout = Seconds(c.requested);
    EXPECT_EQ(request.effectiveTimeout(), Seconds(c.applies))
        << c.setting.value_or("(unset)") << " on " << c.requested;
  }
}

TEST(UrlRequest, CallsInARowOnOneThreadKeepTheirConnection) {
  TestHttpServer server;
  server.reply("cus/getcus.do", R"({"point":"3"})");
  const UrlRequest post{.url = server.baseUrl() + "cus/getcus.do?", .method = "POST", .body = "tel=1"};
  // Three POSTs, then a GET, all on this thread.
  for (int call = 0; call < 3; ++call) EXPECT_EQ(sendSynchronousRequest(post), R"({"point":"3"})");
  EXPECT_EQ(sendSynchronousRequest({.url = server.baseUrl() + "cus/getcus.do"}), R"({"point":"3"})");
  std::optional<std::string> elsewhere;
  // The worker thread joins before elsewhere is read.
  std::thread([&] { elsewhere = sendSynchronousRequest(post); }).join();
  EXPECT_EQ(elsewhere, R"({"point":"3"})");
  // Drops this thread's kept connection, so the last call must open a new one.
  closeKeptConnections();
  EXPECT_EQ(sendSynchronousRequest(post), R"({"point":"3"})");

  const auto received = server.requests();
  ASSERT_EQ(received.size(), 6u);
  // remotePort is the client port the server saw, so equal ports mean one TCP connection served
  // the first four calls.
  for (size_t i = 1; i < 4; ++i) EXPECT_EQ(received[i].remotePort, received[0].remotePort) << "call " << i;
  EXPECT_NE(received[4].remotePort, received[0].remotePort) << "another thread has its own connection";
  EXPECT_NE(received[5].remotePort, received[0].remotePort) << "a closed connection is not used again";
}

// While the app quits, the requests of its workers end at once as cancelled: one that waits
// for its answer, and one that starts meanwhile. A worker started after the quit asks as before.
TEST(UrlRequest, QuittingCancelsTheRequestsOfWorkers) {
  TestHttpServer server;
  server.reply("answered", "{}");
  testsupport::HeldReplies held(server);
  held.hold("held", "{}");
  // Each load runs on a detached worker that writes its outcome into a string owned by the test.
  const auto load = [](const std::string& url, std::string& outcome) {
    Thread::detachNew([url, &outcome] {
      const auto loaded = loadSynchronously({.url = url, .timeout = Seconds(30)});
      const auto* response = std::get_if<UrlResponse>(&loaded);
      // Without a response the variant holds a LoadFailure; only Cancelled reads as cancelled, any
      // other failure as failed.
      const bool cancelled = !response && std::get<LoadFailure>(loaded) == LoadFailure::Cancelled;
      outcome = response ? response->body : cancelled ? "cancelled" : "failed";
    });
  };
  std::string waiting, startedMeanwhile, startedAfter;
  load(server.baseUrl() + "held", waiting);
  // Quitting begins only after the held request reached the server, so that worker is truly
  // waiting for its answer.
  ASSERT_TRUE(server.waitForRequestTo("held"));
  {
    const Thread::Cancelling quitting;
    // This worker starts while quitting is in effect and must be cancelled, although its path
    // would be answered.
    load(server.baseUrl() + "answered", startedMeanwhile);
    EXPECT_TRUE(RunLoop::main().settle(Seconds(5)));
  }
  // Started after the Cancelling object ended, so it loads normally and gets {}.
  load(server.baseUrl() + "answered", startedAfter);
  EXPECT_TRUE(RunLoop::main().settle());
  EXPECT_EQ(waiting, "cancelled");
  EXPECT_EQ(startedMeanwhile, "cancelled");
  EXPECT_EQ(startedAfter, "{}");
}

TEST(UrlRequest, NothingOfOneCallIsLeftInTheNext) {
  TestHttpServer server;
  server.reply("a", "{}");
  const std::string url = server.baseUrl() + "a";
  // Calls vary method, body and Content-Type so that a header or body left from one call would
  // show in the next. The last POST has an empty body, which differs from no body; both read as
  // empty on the server.
  const struct {
    std::string method;
    std::optional<std::string> body;
    std::string contentType;
  } calls[] = {
      {"POST", "id=1", "application/x-www-form-urlencoded"}, {"GET", std::nullopt, ""}, {"PUT", "id=2", ""},
      {"GET", std::nullopt, ""}, {"POST", "", ""},
  };
  for (const auto& call : calls) {
    UrlRequest request{.url = url, .method = call.method, .body = call.body};
    // Only calls with a content type set the header; the others leave headers empty.
    if (!call.contentType.empty()) request.headers = {{"Content-Type", call.contentType}};
    EXPECT_EQ(sendSynchronousRequest(request), "{}") << call.method;
  }
  const auto received = server.requests();
  ASSERT_EQ(received.size(), std::size(calls));
  for (size_t i = 0; i < received.size(); ++i) {
    EXPECT_EQ(received[i].method, calls[i].method) << i;
    // A missing body is compared as empty.
    EXPECT_EQ(received[i].body, calls[i].body.value_or("")) << i;
    EXPECT_EQ(received[i].contentType, calls[i].contentType) << i;
  }
}

TEST(UrlRequest, ClosingConnectionsAfterTheThreadsOwnObjectsEndedIsHarmless) {
  TestHttpServer server;
  server.reply("a", "{}");
  std::thread([&] {
    // Made before the thread's handle, so it ends after it, as a static object does at exit.
    struct ClosesLate {
      ~ClosesLate() { closeKeptConnections(); }
    };
    // thread_local objects end in reverse order of construction. This one is made before the
    // request creates its per-thread state, so its destructor closes connections after that state
    // is gone, and this must not fail.
    thread_local ClosesLate late;
    (void)late;
    EXPECT_EQ(sendSynchronousRequest({.url = server.baseUrl() + "a"}), "{}");
  }).join();
}

TEST(UrlRequest, AReplyLongerThanTheLimitIsNoReply) {
  // With a limit of 1000 bytes, a reply of exactly 1000 passes and one of 1001 does not.
  Settings::set("MOVIRA_HTTP_MAX_REPLY_BYTES", "1000");
  const std::string atLimit(1000, 'x');
  const std::string pastLimit(1001, 'x');
  TestHttpServer server;
  server.reply("at", atLimit);
  server.reply("past", pastLimit);
  // 5,000,000 bytes checks that a reply far past the limit is refused as well.
  server.reply("huge", std::string(5'000'000, 'x'));
  // Without a length announced the reply runs until the connection closes.
  const std::string head = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n";
  // No Content-Length here, so the limit must also hold for a reply read until the close.
  RawSocketServer unannouncedAt(head + atLimit);
  RawSocketServer unannouncedPast(head + pastLimit);
  // The length of the reply that came, so that a failure does not print megabytes.
  const auto replyLength = [](const std::string& url) -> std::optional<size_t> {
    const auto reply = sendSynchronousRequest({.url = url});
    // The reply's size, or nullopt when there was no reply.
    return reply ? std::optional(reply->size()) : std::nullopt;
  };
  const struct {
    std::string what, url;
    std::optional<size_t> length;
  } cases[] = {
      {"a length at the limit", server.baseUrl() + "at", 1000},
      {"a length past the limit", server.baseUrl() + "past", std::nullopt},
      {"a length far past the limit", server.baseUrl() + "huge", std::nullopt},
      {"a reply up to the close, at the limit", unannouncedAt.baseUrl(), 1000},
      {"a reply up to the close, past the limit", unannouncedPast.baseUrl(), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(replyLength(c.url), c.length) << c.what;
  // A refused oversized reply leaves later calls working.
  EXPECT_EQ(sendSynchronousRequest({.url = server.baseUrl() + "at"}), atLimit) << "the next call still works";
}

TEST(UrlRequest, TheReplyLimitSettingIsAWholeNumberOfBytes) {
  // 64 * 1024 * 1024 is 67108864 bytes.
  constexpr size_t kDefault = 64 * 1024 * 1024;
  // Only a positive whole number replaces the default: "1000" gives 1000 and "1" gives 1. Zero,
  // negatives, fractions, text, empty and 9999999999 all leave the default.
  const struct {
    std::optional<std::string> setting;
    size_t limit;
  } cases[] = {
      {std::nullopt, kDefault}, {"1000", 1000}, {"1", 1},           {"0", kDefault},         {"-5", kDefault},
      {"1.5", kDefault},        {"abc", kDefault}, {"", kDefault}, {"9999999999", kDefault},
  };
  for (const auto& c : cases) {
    Settings::set("MOVIRA_HTTP_MAX_REPLY_BYTES", c.setting);
    EXPECT_EQ(maxReplyBytes(), c.limit) << c.setting.value_or("(unset)");
  }
}
