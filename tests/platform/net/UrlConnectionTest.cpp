/*
 * Tests the asynchronous URL connection. A fixture helper starts a request with a recording
 * delegate, then the main run loop is settled or its clock advanced, and the recorded callback
 * lines are compared. Callbacks must come later and on the main loop, and end in one finish or
 * fail. They must stop after cancel, release or quit. A shared response cache may answer repeated
 * addresses, and it is emptied after each test so no answer carries over.
 */
#include "platform/net/UrlConnection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Thread.h"
#include "platform/net/UrlCache.h"
#include "support/HeldReplies.h"
#include "support/TestHttpServer.h"

namespace platform {
namespace {

using testsupport::RawSocketServer;
using testsupport::TestHttpServer;

// Every callback as one line, in order, noting whether each came on the main thread.
class RecordingConnectionDelegate : public UrlConnectionDelegate {
 public:
  void connectionDidReceiveResponse(UrlConnection&, const HttpUrlResponse& response) override {
    record("response " + std::to_string(response.statusCode));
  }
  // Chunks are appended instead of recorded one by one, so the expected lines do not depend on how
  // many pieces the body came in; finish then records the whole body.
  void connectionDidReceiveData(UrlConnection&, const std::string& data) override { body += data; }
  void connectionDidFinishLoading(UrlConnection&) override { record("finish " + body); }
  void connectionDidFailWithError(UrlConnection&, const std::string& error) override { record("fail " + error); }

  std::vector<std::string> calls;
  std::string body;
  bool allOnMainThread = true;

 private:
  // allOnMainThread latches: a single callback off the main loop's thread keeps it false for the
  // rest of the test.
  void record(const std::string& call) {
    allOnMainThread = allOnMainThread && RunLoop::main().isCurrentThread();
    calls.push_back(call);
  }
};

class UrlConnectionTest : public testing::Test {
 protected:
  // The cache is shared and outlives each test; emptying it keeps a stored reply from answering a
  // later test's address.
  void TearDown() override { UrlCache::shared().removeAllCachedResponses(); }

  // Every connection gets a 30 second timeout and the fixture's delegate; the default policy lets
  // the cache answer before the server is asked.
  std::shared_ptr<UrlConnection> get(const std::string& url,
                                     UrlRequestCachePolicy policy = UrlRequestCachePolicy::ReturnCacheDataElseLoad) {
    return UrlConnection::connectionWithRequest({.url = url, .timeout = Seconds(30)}, policy, delegate);
  }

  std::shared_ptr<RecordingConnectionDelegate> delegate = std::make_shared<RecordingConnectionDelegate>();
};

TEST_F(UrlConnectionTest, CallbacksArriveInOrderOnTheMainLoopNeverInline) {
  TestHttpServer server;
  // A 100000 byte body with status 404 checks that a large body arrives whole and that an error
  // status is a response, not a failure.
  server.reply("/rest/", std::string(100000, 'x'), 404);
  const auto connection = get("http://127.0.0.1:" + std::to_string(server.port()) + "/rest/?a=1");
  // The connection already exists, yet nothing has been called: delivery waits until the main loop
  // runs.
  EXPECT_TRUE(delegate->calls.empty());
  ASSERT_TRUE(RunLoop::main().settle());
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"response 404", "finish " + std::string(100000, 'x')}));
  EXPECT_TRUE(delegate->allOnMainThread);
  // The query string reaches the server unchanged.
  EXPECT_EQ(server.requests().at(0).target, "/rest/?a=1");
}

TEST_F(UrlConnectionTest, AFailureIsReportedOnce) {
  RawSocketServer cut("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nshort");
  // Three ways to fail: nothing listening, a body shorter than its announced length of 100, and a
  // scheme that is not HTTP.
  for (const std::string& url : {testsupport::unusedBaseUrl(), cut.baseUrl(), std::string("ftp://127.0.0.1/x")}) {
    SCOPED_TRACE(url);
    delegate->calls.clear();
    const auto connection = get(url);
    ASSERT_TRUE(RunLoop::main().settle());
    ASSERT_FALSE(delegate->calls.empty());
    // rfind at position 0 tests for a prefix: the last line must be the failure, and the count
    // below allows only one ending line, fail or finish.
    EXPECT_EQ(delegate->calls.back().rfind("fail ", 0), 0u) << delegate->calls.back();
    EXPECT_EQ(std::count_if(delegate->calls.begin(), delegate->calls.end(),
                            [](const std::string& call) { return call.starts_with("fail") || call.starts_with("finish"); }),
              1);
  }
}

TEST_F(UrlConnectionTest, TimesOutOnTheRunLoopClockAndGivesTheTransferUp) {
  RawSocketServer silent("", RawSocketServer::Then::Hang);
  const auto connection = get(silent.baseUrl());
  // The time-out runs on the run loop's own clock: at 29.9 of the 30 seconds nothing has failed,
  // and 0.1 more reaches exactly 30.
  RunLoop::main().advance(Seconds(29.9));
  EXPECT_TRUE(delegate->calls.empty());
  RunLoop::main().advance(Seconds(0.1));
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{std::string("fail ") + UrlConnection::kTimedOut}));
  // The worker has let go of the server and ends without another word.
  EXPECT_TRUE(RunLoop::main().settle());
  // Another 60 seconds bring no second call, so the time-out is reported only once.
  RunLoop::main().advance(Seconds(60));
  EXPECT_EQ(delegate->calls.size(), 1u);
}

TEST_F(UrlConnectionTest, NothingArrivesAfterCancelOrRelease) {
  TestHttpServer server;
  server.reply("/rest/", "<r/>");
  const std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/rest/";
  get(url)->cancel();
  auto released = get(url + "?again");
  ASSERT_TRUE(server.waitForRequests(1));
  released.reset();
  ASSERT_TRUE(RunLoop::main().settle());
  // 31 seconds pass the 30 second timeout, so even a time-out failure would have been recorded had
  // either connection still reported.
  RunLoop::main().advance(Seconds(31));
  EXPECT_TRUE(delegate->calls.empty());
}

// While the app quits, a connection that waits for its answer fails at once, rather than at
// its time-out; a connection made after the quit loads as before.
TEST_F(UrlConnectionTest, QuittingEndsAConnectionThatWaits) {
  TestHttpServer server;
  server.reply("/rest/", "<r/>");
  testsupport::HeldReplies held(server);
  held.hold("/held/", "<r/>");
  const std::string base = "http://127.0.0.1:" + std::to_string(server.port());
  const auto waiting = get(base + "/held/");
  ASSERT_TRUE(server.waitForRequestTo("/held/"));
  {
    // Settling is bounded to 5 seconds, far below the 30 second timeout, so a failure here comes
    // from the quit held by this scope.
    const Thread::Cancelling quitting;
    EXPECT_TRUE(RunLoop::main().settle(Seconds(5)));
  }
  ASSERT_EQ(delegate->calls.size(), 1u);
  EXPECT_TRUE(delegate->calls[0].starts_with("fail ")) << delegate->calls[0];
  // The Cancelling object has ended, so a new connection loads normally.
  const auto next = get(base + "/rest/");
  ASSERT_TRUE(RunLoop::main().settle());
  EXPECT_EQ(delegate->calls.back(), "finish <r/>");
}

TEST_F(UrlConnectionTest, TheCacheAnswersTheSameAddressWithoutAskingTheServer) {
  TestHttpServer server;
  server.reply("/rest/", "<Status>0</Status>");
  server.reply("/missing/", "gone", 404);
  const std::string base = "http://127.0.0.1:" + std::to_string(server.port());
  for (const char* path : {"/rest/?order=1", "/rest/?order=1", "/rest/?order=2", "/missing/", "/missing/"}) {
    // body accumulates across connections, so it is cleared before each load or a finish line
    // would carry earlier bodies.
    delegate->body.clear();
    auto connection = get(base + path);
    ASSERT_TRUE(RunLoop::main().settle());
  }
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 4u) << "the second ask for order 1 came from the cache; a 404 is not kept";
  // Entries 2 and 3 come from the cached second load: a cached answer still delivers a response
  // with its status, then the body.
  EXPECT_EQ(delegate->calls.at(2), "response 200");
  EXPECT_EQ(delegate->calls.at(3), "finish <Status>0</Status>");

  // A policy that ignores the cache asks again.
  auto reload = get(base + "/rest/?order=1", UrlRequestCachePolicy::ReloadIgnoringLocalCacheData);
  ASSERT_TRUE(RunLoop::main().settle());
  EXPECT_EQ(server.requests().size(), 5u);
}

TEST_F(UrlConnectionTest, AnAddressRemovedFromTheCacheIsAskedAgainAndNoOther) {
  TestHttpServer server;
  server.reply("/rest/", "<Status>0</Status>");
  const std::string one = "http://127.0.0.1:" + std::to_string(server.port()) + "/rest/?order=1";
  const std::string two = "http://127.0.0.1:" + std::to_string(server.port()) + "/rest/?order=2";
  const auto load = [&](const std::string& url) {
    auto connection = get(url);
    ASSERT_TRUE(RunLoop::main().settle());
  };
  load(one);
  load(two);
  // Removing one address leaves the other stored: of the two later loads only order=1 reaches the
  // server again, making three requests in all.
  UrlCache::shared().removeCachedResponseForUrl(one);
  load(one);
  load(two);
  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[2].target, "/rest/?order=1");
}

}  // namespace
}  // namespace platform
