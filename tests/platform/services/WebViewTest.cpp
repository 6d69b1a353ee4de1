/*
 * Tests WebView loading: telephone URLs handed to Telephony, requests that fail before loading,
 * pages fetched from a local test server, and loads that fail, stop, get replaced or outlive their
 * view or delegate. It also covers the page reading that runs in a child process. Each test starts
 * loads with loadRequest and then runs the main RunLoop with settle, since the view reports to its
 * delegate only on later turns of the loop. RecordingDelegate keeps the calls in order and notes
 * whether each came on the main thread. The fixture resets the shared Telephony so numbers dialled
 * in one test don't show in another.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Thread.h"
#include "platform/services/Telephony.h"
#include "platform/services/WebView.h"
#include "support/PageReading.h"
#include "support/TestHttpServer.h"

namespace platform {
namespace {

// Records the delegate calls in order, noting whether each came on the main thread.
class RecordingDelegate : public WebViewDelegate {
 public:
  void webViewDidStartLoad(WebView&) override { record("start"); }
  void webViewDidFinishLoad(WebView&) override { record("finish"); }
  void webViewDidFailLoadWithError(WebView&, const std::string& error) override { record("fail: " + error); }

  std::vector<std::string> calls;
  bool allOnMainThread = true;

 private:
  void record(const std::string& call) {
    // Once any call arrives off the main thread the flag stays false for the rest of the test.
    allOnMainThread = allOnMainThread && RunLoop::main().isCurrentThread();
    calls.push_back(call);
  }
};

class WebViewTest : public testing::Test {
 protected:
  void SetUp() override {
    Telephony::shared().reset();
    // The fixture keeps the delegate alive through its own shared_ptr for the whole test.
    webView->delegate = delegate;
  }

  std::shared_ptr<WebView> webView = std::make_shared<WebView>();
  std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

TEST_F(WebViewTest, TelephoneUrlsGoToTelephonyInsteadOfLoading) {
  // Two slashes or none, a capitalised scheme and a percent-encoded plus all count as telephone
  // URLs; the numbers come out with the slashes dropped and %2B decoded to +.
  for (const char* text : {"tel://13800138000", "tel:010-8888", "TEL://95546", "tel://%2B8613800138000"}) {
    webView->loadRequest(Url::fromString(text));
  }
  RunLoop::main().settle();
  EXPECT_EQ(Telephony::shared().calls(),
            (std::vector<std::string>{"13800138000", "010-8888", "95546", "+8613800138000"}));
  // No load is started for them: the delegate hears nothing and no page URL is set.
  EXPECT_TRUE(delegate->calls.empty());
  EXPECT_FALSE(webView->isLoading());
  EXPECT_EQ(webView->pageUrl(), std::nullopt);
}

TEST_F(WebViewTest, ARequestWithoutUrlFailsInsteadOfLoading) {
  // A missing URL fails with the unsupported-URL description and never reaches Telephony.
  webView->loadRequest(std::nullopt);
  EXPECT_TRUE(delegate->calls.empty()) << "the delegate hears of it on a later turn of the loop";
  RunLoop::main().settle();
  EXPECT_TRUE(Telephony::shared().calls().empty());
  EXPECT_EQ(delegate->calls, std::vector<std::string>{"fail: 不支持的URL"});
  EXPECT_FALSE(webView->isLoading());
}

TEST_F(WebViewTest, APageLoadsOnAWorkerAndReportsOnTheMainThread) {
  testsupport::TestHttpServer server;
  server.reply("price.html", testsupport::CannedReply{"<html>价格</html>", 200, "text/html; charset=utf-8"});
  webView->loadRequest(Url::fromString(server.baseUrl() + "price.html"));
  // isLoading turns true at once, before the worker has fetched anything.
  EXPECT_TRUE(webView->isLoading());
  EXPECT_TRUE(delegate->calls.empty()) << "the delegate hears of the load on a later turn of the loop";

  RunLoop::main().settle();
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"start", "finish"}));
  EXPECT_TRUE(delegate->allOnMainThread);
  EXPECT_FALSE(webView->isLoading());
  EXPECT_EQ(webView->pageContent(), "<html>价格</html>");
  // The charset parameter is cut from the server's content type, leaving "text/html".
  EXPECT_EQ(webView->pageMimeType(), "text/html");
  EXPECT_EQ(webView->pageUrl(), server.baseUrl() + "price.html");
  EXPECT_TRUE(Telephony::shared().calls().empty());
}

TEST_F(WebViewTest, AnyAnswerOfTheServerIsAFinishedLoadWhateverItsStatus) {
  testsupport::TestHttpServer server;
  server.reply("gone.html", testsupport::CannedReply{"没有这一页", 404, "text/plain"});
  webView->loadRequest(Url::fromString(server.baseUrl() + "gone.html"));
  RunLoop::main().settle();
  // A 404 still counts as a finished load; its body and type become the page.
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"start", "finish"}));
  EXPECT_EQ(webView->pageContent(), "没有这一页");
  EXPECT_EQ(webView->pageMimeType(), "text/plain");
}

TEST_F(WebViewTest, ALoadWithoutAnswerFailsInThePlatformsWordsAndKeepsThePageShown) {
  testsupport::TestHttpServer server;
  server.reply("a.html", testsupport::CannedReply{"A", 200, "text/html"});
  webView->loadRequest(Url::fromString(server.baseUrl() + "a.html"));
  RunLoop::main().settle();

  // Shortens the HTTP time-out to 0.3 seconds so the silent server's case ends in a time-out
  // quickly.
  Settings::set("MOVIRA_HTTP_TIMEOUT", "0.3");
  testsupport::RawSocketServer cut("");
  testsupport::RawSocketServer silent("", testsupport::RawSocketServer::Then::Hang);
  // Four failures: nothing listening, a server that cuts the connection, a server that hangs, and
  // a scheme other than http. Unlike a request without URL, each reports start before its failure,
  // and page A stays.
  const struct {
    std::string url, description;
  } cases[] = {
      {testsupport::unusedBaseUrl() + "huodong.html", "未能连接到服务器。"},
      {cut.baseUrl() + "huodong.html", "网络连接已中断。"},
      {silent.baseUrl() + "huodong.html", "请求超时。"},
      {"ftp://127.0.0.1/huodong.html", "不支持的URL"},
  };
  for (const auto& c : cases) {
    // Calls are cleared per case, so each expectation sees only its own start and failure.
    delegate->calls.clear();
    webView->loadRequest(Url::fromString(c.url));
    RunLoop::main().settle();
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"start", "fail: " + c.description})) << c.url;
    EXPECT_EQ(webView->pageContent(), "A") << "the page shown stays";
  }
}

TEST_F(WebViewTest, StoppingEndsTheTransferAndItsReports) {
  testsupport::RawSocketServer silent("", testsupport::RawSocketServer::Then::Hang);
  webView->loadRequest(Url::fromString(silent.baseUrl() + "a.html"));
  // Stopping straight after loadRequest, before the loop turns, keeps even the start report from
  // being delivered.
  webView->stopLoading();
  EXPECT_FALSE(webView->isLoading());
  EXPECT_TRUE(RunLoop::main().settle(Seconds(5))) << "the worker ends long before the page's time-out";
  EXPECT_TRUE(delegate->calls.empty());
}

// Writes what it hears where the test can read it after the delegate is gone.
class ForwardingDelegate : public WebViewDelegate {
 public:
  // heard_ refers to a vector owned by the test, so that vector must outlive this delegate; here
  // the delegate is released mid-load while the vector stays.
  explicit ForwardingDelegate(std::vector<std::string>& heard) : heard_(heard) {}
  void webViewDidStartLoad(WebView&) override { heard_.push_back("start"); }
  void webViewDidFinishLoad(WebView&) override { heard_.push_back("finish"); }

 private:
  std::vector<std::string>& heard_;
};

TEST_F(WebViewTest, ADelegateThatIsGoneHearsNothing) {
  testsupport::TestHttpServer server;
  server.reply("a.html", testsupport::CannedReply{"A", 200, "text/html"});
  std::vector<std::string> heard;
  auto gone = std::make_shared<ForwardingDelegate>(heard);
  webView->delegate = gone;
  webView->loadRequest(Url::fromString(server.baseUrl() + "a.html"));
  // Released after the load starts but before any report is delivered; the load still completes
  // and sets the page, yet nothing is heard.
  gone.reset();
  RunLoop::main().settle();
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(webView->isLoading());
  EXPECT_EQ(webView->pageContent(), "A");
}

TEST_F(WebViewTest, ANewLoadReplacesOneUnderWay) {
  testsupport::TestHttpServer server;
  server.reply("a.html", testsupport::CannedReply{"A", 200, "text/html"});
  server.reply("b.html", testsupport::CannedReply{"B", 200, "text/html"});
  webView->loadRequest(Url::fromString(server.baseUrl() + "a.html"));
  // Started before the loop turns, the second load replaces the first: one start and one finish in
  // all, and the page is B.
  webView->loadRequest(Url::fromString(server.baseUrl() + "b.html"));
  RunLoop::main().settle();
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"start", "finish"}));
  EXPECT_EQ(webView->pageContent(), "B");
}

TEST_F(WebViewTest, AViewThatIsGoneHearsNothing) {
  testsupport::TestHttpServer server;
  server.reply("a.html", testsupport::CannedReply{"A", 200, "text/html"});
  webView->loadRequest(Url::fromString(server.baseUrl() + "a.html"));
  // The only shared_ptr to the view is dropped before the loop turns, so the reports queued for it
  // must not reach the delegate.
  webView.reset();
  RunLoop::main().settle();
  EXPECT_TRUE(delegate->calls.empty());
}

// The processes that this one started and that still run or wait to be reaped.
std::size_t childProcesses() {
  std::size_t count = 0;
  // Each thread of this process has its own children file under /proc on Linux, listing the ids of
  // processes it started; the counts are summed over all threads.
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream children(task.path() / "children");
    // Ids are read until the stream runs out.
    for (int pid = 0; children >> pid;) ++count;
  }
  return count;
}

// Waits until the page's reading runs in its process, for ten seconds at most.
bool readingRuns() {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Polls every 5 ms; false means no child appeared in time.
  while (childProcesses() == 0) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

TEST_F(WebViewTest, LeavingAPageEndsItsReadingAtOnce) {
  testsupport::TestHttpServer server;
  // slow.html is served so that its reading is still under way when each way of leaving is tried.
  server.reply("slow.html", testsupport::CannedReply{testsupport::manyAttributesPage("慢"), 200, "text/html"});
  server.reply("next.html", testsupport::CannedReply{"<p>下一页</p>", 200, "text/html"});
  using Lines = std::vector<std::string>;
  const struct {
    std::string how;
    std::function<void(std::shared_ptr<WebView>&)> leave;
    Lines heard, shown;
  } ways[] = {
      {"stopped", [](auto& view) { view->stopLoading(); }, {"start"}, {}},
      {"a new load", [&](auto& view) { view->loadRequest(Url::fromString(server.baseUrl() + "next.html")); },
       {"start", "start", "finish"}, {"下一页"}},
      {"the view gone", [](auto& view) { view.reset(); }, {"start"}, {}},
      {"the app quits", [](auto&) { const Thread::Cancelling quitting; }, {"start"}, {}},
  };
  for (const auto& way : ways) {
    auto view = std::make_shared<WebView>();
    view->delegate = delegate;
    delegate->calls.clear();
    // A two-minute CPU limit makes a reading that was not ended stand out against the five-second
    // bound below.
    view->readingLimits.cpuTime = std::chrono::minutes(2);
    view->loadRequest(Url::fromString(server.baseUrl() + "slow.html"));
    ASSERT_TRUE(readingRuns()) << way.how;
    // Lets the start report be delivered before leaving, so every way expects at least one start.
    RunLoop::main().runUntilIdle();

    // CPU time of reaped children is measured around the leaving, so earlier children do not
    // count.
    const auto before = testsupport::reapedChildrenCpuTime();
    way.leave(view);
    EXPECT_TRUE(RunLoop::main().settle(Seconds(10))) << way.how;
    // No child process is left running or unreaped.
    EXPECT_EQ(childProcesses(), 0u) << way.how;
    // The reading was ended, not run to its two minutes.
    EXPECT_LT(testsupport::reapedChildrenCpuTime() - before, std::chrono::seconds(5)) << way.how;
    EXPECT_EQ(delegate->calls, way.heard) << way.how;
    // Only a view still held can be checked for its page; the view-gone case has reset it.
    if (view) {
      EXPECT_EQ(view->pageText() ? view->pageText()->lines : Lines{}, way.shown) << way.how;
    }
  }
}

}  // namespace
}  // namespace platform
