/*
 * Drives the tracking screen against a loopback TestHttpServer. SetUp points the tracking URL
 * setting at the server's /rest/, sets the key, and builds a key window whose navigation stack
 * holds a plain menu screen, then pushes the screen. search types a number, taps the search button
 * and waits for the main run loop to settle. start stops after the tap, so a test can look at the
 * waiting state. holdReplyFor makes the server hold back one number's reply until release fulfils
 * the promise, and TearDown releases it so that no handler stays blocked.
 */
#include "info/ExpressView.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "info/ExpressScene.h"
#include "orders/ReaderOverlay.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/services/Camera.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Window.h"
#include "support/BarcodeImages.h"
#include "support/TestHttpServer.h"

namespace movira {
namespace {

using platform::Interaction;
using platform::RunLoop;
using platform::Seconds;
using testsupport::CannedReply;
using testsupport::ReceivedRequest;

// The key every request must carry as its key parameter. No log line may contain it.
constexpr const char* kKey = "0123456789abcdef0123456789abcdef";
// The screen must show the Data text with its surrounding newlines kept.
constexpr const char* kFound = "<info><Status>0</Status><Data>\n已揽收\n</Data></info>";

class ExpressViewTest : public testing::Test {
 protected:
  void SetUp() override {
    useTrackingService("http://127.0.0.1:" + std::to_string(server.port()) + "/rest/");
    platform::Settings::set("MOVIRA_TRACKING_KEY", kKey);
    registerExpressScene(*board);
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    screen = std::dynamic_pointer_cast<ExpressView>(board->instantiateViewControllerWithIdentifier(kExpressScene));
    navigation->pushViewController(screen, true);
  }

  void TearDown() override {
    // A handler waiting on the gate would never return without this release. Settling afterwards
    // lets any late reply be handled before the fixture is torn down.
    release();
    RunLoop::main().settle();
  }

  static void useTrackingService(const std::string& base) { platform::Settings::set("MOVIRA_TRACKING_URL", base); }

  // Types the number and searches; the reply has been handled when it returns.
  void search(const std::string& number) {
    start(number);
    // Replies are handled on the main run loop, so the search is complete once settle returns
    // true.
    ASSERT_TRUE(RunLoop::main().settle());
  }
  void start(const std::string& number) {
    screen->numCardTextFeild->text = number;
    ASSERT_TRUE(Interaction::tap(*screen->view()->findByIdentifier("searchButton")));
  }
  // The person opens the company list and picks the row.
  void chooseCompany(int row) {
    ASSERT_TRUE(Interaction::tap(*screen->changButton));
    // Lays out the table so the row about to be selected has a cell.
    screen->tableView1->layoutIfNeeded();
    ASSERT_TRUE(Interaction::selectRow(*screen->tableView1, platform::IndexPath::forRowInSection(row, 0)));
  }
  std::string result() const { return screen->textView->text; }
  // The activity view is in the view tree only while a search waits for its reply.
  bool waiting() const { return screen->view()->findByIdentifier("activityView") != nullptr; }
  std::vector<ReceivedRequest> requests() const { return server.requests(); }

  // Each number has a record of its own; the one for the held number comes only at release.
  void holdReplyFor(const std::string& held) {
    // The future is shared so that every request's handler can wait on the same promise. A request
    // without an order parameter counts as the empty number.
    server.handle("/rest/", [held, gate = gate.get_future().share()](const ReceivedRequest& request) {
      const auto order = request.params.find("order");
      const std::string number = order == request.params.end() ? "" : order->second;
      if (number == held) gate.wait();
      // Each number gets its own record text, so the result shows which request's reply was
      // displayed.
      return CannedReply{"<info><Data>" + number + "的记录</Data></info>", 200, "text/xml"};
    });
  }
  void release() {
    // A promise can be fulfilled only once. The flag lets both a test and TearDown call release.
    if (!released) gate.set_value();
    released = true;
  }

  static std::shared_ptr<platform::AlertView> topAlert() { return platform::AlertView::topmostAlert(); }

  testsupport::TestHttpServer server;
  std::promise<void> gate;
  bool released = false;
  std::shared_ptr<platform::Storyboard> board = std::make_shared<platform::Storyboard>();
  std::shared_ptr<platform::ViewController> menu = std::make_shared<platform::ViewController>();
  std::shared_ptr<platform::NavigationController> navigation = platform::NavigationController::withRootViewController(menu);
  std::shared_ptr<platform::Window> window = std::make_shared<platform::Window>();
  std::shared_ptr<ExpressView> screen;
};

TEST_F(ExpressViewTest, ListsTheSevenCompaniesAndStartsAtRove) {
  EXPECT_EQ(screen->navigationItem().titleView()->identifier, "titleLabel");
  EXPECT_EQ(screen->kuaidiLabel->text, "rove");
  EXPECT_EQ(screen->kuaidiLabel->frame, (platform::Rect{5, 0, 304, 40}));
  EXPECT_EQ(screen->kuaidiLabel->superview(), screen->changButton);
  EXPECT_TRUE(screen->cityView->hidden);
  EXPECT_EQ(screen->tableView1->backgroundColor, platform::Color::fromRGB(243, 243, 243));

  ASSERT_TRUE(Interaction::tap(*screen->changButton));
  EXPECT_FALSE(screen->cityView->hidden);
  screen->tableView1->layoutIfNeeded();
  // The row order that chooseCompany relies on: row 5 is 顺丰快递 and row 6 is 韵达快递.
  const std::vector<std::string> names = {"rove", "汇通快递", "申通快递", "圆通快递", "中通快递", "顺丰快递", "韵达快递"};
  ASSERT_EQ(screen->tableView1->numberOfRowsInSection(0), 7);
  for (int row = 0; row < 7; ++row) {
    const auto cell = screen->tableView1->cellForRowAtIndexPath(platform::IndexPath::forRowInSection(row, 0));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->textLabel->text, names[static_cast<std::size_t>(row)]);
    EXPECT_EQ(cell->reuseIdentifier, "flag");
    EXPECT_EQ(cell->style, platform::TableViewCellStyle::Subtitle);
    EXPECT_EQ(cell->accessoryType, platform::TableViewCellAccessoryType::DisclosureIndicator);
    EXPECT_EQ(cell->backgroundColor, platform::Color::clear());
  }
  ASSERT_TRUE(Interaction::selectRow(*screen->tableView1, platform::IndexPath::forRowInSection(5, 0)));
  EXPECT_EQ(screen->kuaidiLabel->text, "顺丰快递");
  EXPECT_EQ(screen->kuaidiLabel->textColor, platform::Color::black());
  EXPECT_TRUE(screen->cityView->hidden);

  // The company button opens and closes the list; a tap on the screen or editing the number
  // closes it, and the tap takes the keyboard away.
  Interaction::tap(*screen->changButton);
  // The second tap closes the list the first one opened.
  Interaction::tap(*screen->changButton);
  EXPECT_TRUE(screen->cityView->hidden);
  Interaction::tap(*screen->changButton);
  Interaction::tap(*screen->numCardTextFeild);
  EXPECT_TRUE(screen->cityView->hidden);
  // Opening the list while the number field is being edited takes the keyboard away.
  Interaction::tap(*screen->changButton);
  EXPECT_FALSE(platform::Keyboard::firstResponder());
  Interaction::tap(*screen->numCardTextFeild);
  Interaction::tap(*screen->textView);
  EXPECT_TRUE(screen->cityView->hidden);
  EXPECT_FALSE(platform::Keyboard::firstResponder());
  Interaction::tap(*screen->numCardTextFeild);
  // The return key is handled and ends editing.
  EXPECT_TRUE(Interaction::pressReturn(*screen->numCardTextFeild));
  EXPECT_FALSE(platform::Keyboard::firstResponder());

  // Going back while editing first takes the keyboard away.
  Interaction::tap(*screen->numCardTextFeild);
  // A right swipe goes back to the menu, and the keyboard must already be gone.
  ASSERT_TRUE(Interaction::swipe(*screen->view(), platform::SwipeDirection::Right));
  EXPECT_FALSE(platform::Keyboard::firstResponder());
  EXPECT_EQ(navigation->topViewController(), menu);
}

TEST_F(ExpressViewTest, AsksWithTheKeyTheEscapedNumberAndTheCompanysCode) {
  server.reply("/rest/", CannedReply{kFound, 200, "text/xml"});
  // The number contains a space, &, =, #, + and %, so each of these must be percent-escaped. The
  // server decodes a single order parameter back to the exact text.
  search("SF 1&order=2#x+%");
  chooseCompany(6);
  search("运单1");
  ASSERT_EQ(requests().size(), 2u);
  // The first search runs with the starting row, rove, and asks with id=zhongtong. The second runs
  // after row 6 and asks with id=yunda, with the non-ASCII number escaped byte by byte in UTF-8.
  EXPECT_EQ(requests()[0].target,
            std::string("/rest/?key=") + kKey + "&order=SF%201%26order%3D2%23x%2B%25&id=zhongtong&ord=asc&show=xml");
  EXPECT_EQ(requests()[0].params.count("order"), 1u);
  EXPECT_EQ(requests()[0].params.find("order")->second, "SF 1&order=2#x+%");
  EXPECT_EQ(requests()[1].target,
            std::string("/rest/?key=") + kKey + "&order=%E8%BF%90%E5%8D%951&id=yunda&ord=asc&show=xml");
}

TEST_F(ExpressViewTest, WithoutATrackingAddressAsksTheBackEndsHostAndNeverLogsTheKey) {
  // With the tracking address empty, the request must go to the back end's host at /rest/.
  platform::Settings::set("MOVIRA_TRACKING_URL", "");
  platform::Settings::set("MOVIRA_SERVER_URL", server.baseUrl());
  server.reply("/rest/", CannedReply{kFound, 200, "text/xml"});
  platform::LogCapture log;
  search("SF1");
  ASSERT_EQ(requests().size(), 1u);
  EXPECT_EQ(requests()[0].path, "/rest/");
  EXPECT_EQ(result(), "\n已揽收\n");
  // Every captured line is checked, so the key may appear in none of them.
  for (const auto& line : log.lines()) EXPECT_EQ(line.find(kKey), std::string::npos) << line;
}

TEST_F(ExpressViewTest, ShowsTheRepliesTextNoRecordOrBadData) {
  struct Case {
    std::string reply;
    const char* shown;
    const char* logged;
  };
  const std::vector<Case> cases = {
      {kFound, "\n已揽收\n", "解析成功"},
      {"<info><Data>旧</Data><Data>新</Data><Status>1</Status></info>", "暂无记录!", "解析成功"},
      {"<info><Status>0</Status></info>", "", "解析成功"},
      {"<html><body>502 Bad Gateway</body>", "数据异常 请稍后再试!", "解析失败"},
      {"<info><Data>" + std::string(2 << 20, 'x') + "</Data></info>", "数据异常 请稍后再试!", "解析失败"},
  };
  // Each case searches a new number (SF1, SF2, …) so that no case is answered from an earlier
  // case's cache.
  int number = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    server.reply("/rest/", CannedReply{c.reply, 200, "text/xml"});
    platform::LogCapture log;
    start("SF" + std::to_string(++number));
    // Between start and settle, the screen shows the activity view and takes no touches.
    EXPECT_TRUE(waiting());
    EXPECT_FALSE(screen->view()->userInteractionEnabled);
    ASSERT_TRUE(RunLoop::main().settle());
    EXPECT_EQ(result(), c.shown);
    EXPECT_FALSE(waiting());
    EXPECT_TRUE(screen->view()->userInteractionEnabled);
    // The view's alpha must be back at 1.0 once the reply has been handled.
    EXPECT_EQ(screen->view()->alpha, 1.0);
    EXPECT_TRUE(log.contains("response success"));
    EXPECT_TRUE(log.contains(c.logged));
    EXPECT_EQ(topAlert(), nullptr);
  }
}

TEST_F(ExpressViewTest, RefusesAnEmptyNumberAndTellsOfFailuresAndTimeOuts) {
  // The empty number is refused with an alert before any request is sent.
  search("");
  ASSERT_NE(topAlert(), nullptr);
  EXPECT_EQ(topAlert()->title, "提示信息");
  EXPECT_EQ(topAlert()->message, "输入信息不完整");
  EXPECT_EQ(topAlert()->numberOfButtons(), 1);
  EXPECT_EQ(topAlert()->buttonTitleAtIndex(0), "确定");
  topAlert()->pressButton(0);
  EXPECT_TRUE(requests().empty());
  EXPECT_FALSE(waiting());

  const auto expectFailureAlert = [&] {
    ASSERT_NE(topAlert(), nullptr);
    EXPECT_EQ(topAlert()->title, "错误提示");
    EXPECT_EQ(topAlert()->message, "请检查输入是否正确或网络是否连接");
    EXPECT_EQ(topAlert()->buttonTitleAtIndex(0), "确定");
    EXPECT_EQ(result(), "");
    EXPECT_FALSE(waiting());
    EXPECT_TRUE(screen->view()->userInteractionEnabled);
    topAlert()->pressButton(0);
  };
  // Nothing listens at this address, so the request fails, the failure alert shows and the log
  // holds "error".
  useTrackingService(testsupport::unusedBaseUrl() + "rest/");
  platform::LogCapture log;
  search("SF1");
  expectFailureAlert();
  EXPECT_TRUE(log.contains("error"));

  // This server accepts the connection and never answers. At 29.9 s the search is still waiting,
  // and the failure alert appears only at 30 s.
  testsupport::RawSocketServer silent("", testsupport::RawSocketServer::Then::Hang);
  useTrackingService(silent.baseUrl() + "rest/");
  start("SF2");
  RunLoop::main().advance(Seconds(29.9));
  EXPECT_EQ(topAlert(), nullptr);
  EXPECT_TRUE(waiting());
  RunLoop::main().advance(Seconds(0.1));
  expectFailureAlert();
}

TEST_F(ExpressViewTest, AnEarlierSearchsReplyNeverShowsOnALaterOne) {
  // SF1's reply is held until after its 30-second timeout and after SF2 has been shown. When it
  // finally arrives, even 60 s later, it must neither replace SF2's record nor raise an alert.
  holdReplyFor("SF1");
  start("SF1");
  ASSERT_TRUE(server.waitForRequests(1));
  RunLoop::main().advance(Seconds(30));
  ASSERT_NE(topAlert(), nullptr);
  topAlert()->pressButton(0);

  search("SF2");
  EXPECT_EQ(result(), "SF2的记录");
  release();
  ASSERT_TRUE(server.waitForRequests(2));
  ASSERT_TRUE(RunLoop::main().settle());
  RunLoop::main().advance(Seconds(60));
  EXPECT_EQ(result(), "SF2的记录");
  EXPECT_EQ(topAlert(), nullptr);
}

// The same number with the same company is answered without a request. Choosing row 5 changes the
// company, so the search asks again.
TEST_F(ExpressViewTest, TheSameSearchAgainIsAnsweredFromTheCache) {
  server.reply("/rest/", CannedReply{kFound, 200, "text/xml"});
  search("SF1");
  search("SF1");
  EXPECT_EQ(result(), "\n已揽收\n");
  EXPECT_EQ(requests().size(), 1u);
  chooseCompany(5);
  search("SF1");
  EXPECT_EQ(requests().size(), 2u);
}

TEST_F(ExpressViewTest, AReplyThatCouldNotBeReadIsAskedForAgain) {
  // The service's first answer is cut short; it answers properly from then on.
  std::atomic<int> asked = 0;
  server.handle("/rest/", [&asked](const ReceivedRequest&) {
    // Only the first request gets the cut-off reply, because ++asked equals 1 only once.
    return CannedReply{++asked == 1 ? "<info><Status>0</Status><Data>\n已揽" : kFound, 200, "text/xml"};
  });
  search("SF1");
  // An unreadable reply is not kept, so the next search of the same number asks again.
  EXPECT_EQ(result(), "数据异常 请稍后再试!");
  search("SF1");
  EXPECT_EQ(result(), "\n已揽收\n");
  EXPECT_EQ(requests().size(), 2u);
  search("SF1");
  EXPECT_EQ(result(), "\n已揽收\n");
  EXPECT_EQ(requests().size(), 2u) << "a reply that was read is kept";
}

TEST_F(ExpressViewTest, TheScanButtonReadsTheNumberWithTheSameOverlayAndClearsTheResult) {
  server.reply("/rest/", CannedReply{kFound, 200, "text/xml"});
  search("SF1");
  ASSERT_TRUE(Interaction::tap(*screen->view()->findByIdentifier("scanButton")));
  const auto reader = std::dynamic_pointer_cast<platform::ZBarReaderViewController>(navigation->presentedViewController());
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(readertest::readerTree(*reader), readertest::kReaderWithOverlay);
  // The camera shows a picture holding one Code128 code. Reading it dismisses the reader, fills
  // the number field and clears the previous result.
  platform::Camera::shared().showImageFile(
      testsupport::barcodePicture("code.png", {{testsupport::Symbology::Code128, "ZT20261212"}}));
  EXPECT_EQ(navigation->presentedViewController(), nullptr);
  EXPECT_EQ(screen->numCardTextFeild->text, "ZT20261212");
  EXPECT_EQ(result(), "");
}

}  // namespace
}  // namespace movira
