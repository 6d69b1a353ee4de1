/*
 * Tests the courier details page. The page takes three handed-over values, posts the phone to the
 * info endpoint, and fills the name, company, points label and a table of rated comments from the
 * reply. A local test server answers. HeldReplies can keep answers back, so a test can look at the
 * page mid-load, release them, then settle the main run loop. The fixture builds a navigation
 * stack over a plain map controller in a key window, so pushes, pops and reappearance start the
 * loads. Some tests follow, through weak pointers, who keeps the page alive while a load runs.
 */
#include "sending/ScanCourierViewController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/FormBody.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"
#include "sending/ScanCourieTableViewCell.h"
#include "sending/ScanCourierScene.h"
#include "support/HeldReplies.h"
#include "support/TestHttpServer.h"

namespace movira {
namespace {

using platform::Interaction;
using platform::SwipeDirection;
using testsupport::TestHttpServer;
using Stars = StarTable::Images;

// The path the page posts to; replies are queued or held against it.
constexpr const char* kInfoPath = "exp/InfoOrder.do";
// Star images as the cell's nib leaves them; the page keeps these when a rating text has no row.
const Stars kNibStars{"20", "20", "20", "20", "20"};

class ScanCourierViewControllerTest : public testing::Test {
 protected:
  void SetUp() override {
    // The server URL is set before any page opens, so each request reaches this test's server.
    platform::Settings::set("MOVIRA_SERVER_URL", server.baseUrl());
    registerScanCourierScene(*board);
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
  }

  void TearDown() override {
    // Held replies are let go and the loop settled, so no load outlives the test's server and
    // stack.
    release();
    platform::RunLoop::main().settle();
  }

  // The page as the map screen's segue opens it.
  std::shared_ptr<ScanCourierViewController> openPage() {
    auto page =
        std::dynamic_pointer_cast<ScanCourierViewController>(board->instantiateViewControllerWithIdentifier(kScanCourierScene));
    // These are the three keys and value types the page accepts: the phone as a std::string,
    // company and name as Text.
    page->setValueForKey("courierTel", std::string("13800138000"));
    page->setValueForKey("courCompany", Text("顺丰快递"));
    page->setValueForKey("courName", Text("王师傅"));
    navigation->pushViewController(page, true);
    return page;
  }

  std::shared_ptr<ScanCourierViewController> loadPage(const std::string& reply) {
    server.reply(kInfoPath, reply);
    auto page = openPage();
    EXPECT_TRUE(platform::RunLoop::main().settle());
    return page;
  }

  // Holds every reply back until release.
  void holdReplies(const std::string& reply) { late.hold(kInfoPath, reply); }
  void release() { late.release(); }

  // A screen on top and gone again: the page appears once more.
  void appearAgain() {
    // Pushing and popping without animation makes the page appear again, which starts a new load
    // when none is running.
    navigation->pushViewController(std::make_shared<platform::ViewController>(), false);
    navigation->popViewControllerAnimated(false);
  }

  static std::shared_ptr<ScanCourieTableViewCell> cellAt(ScanCourierViewController& page, int row) {
    return std::dynamic_pointer_cast<ScanCourieTableViewCell>(
        page.EtableView->cellForRowAtIndexPath(platform::IndexPath::forRowInSection(row, 0)));
  }

  static Stars starsOf(const ScanCourieTableViewCell& cell) {
    Stars images;
    const auto views = cell.stars();
    // A star view without an image counts as "", so it matches no table entry.
    for (std::size_t i = 0; i < views.size(); ++i) images[i] = views[i]->image.value_or("");
    return images;
  }

  static bool waiting(ScanCourierViewController& page) {
    // The spinner is found by identifier, so the page counts as waiting only while that view is
    // attached.
    return page.view()->findByIdentifier("activityView") != nullptr;
  }

  TestHttpServer server;
  testsupport::HeldReplies late{server};
  std::shared_ptr<platform::Storyboard> board = std::make_shared<platform::Storyboard>();
  std::shared_ptr<platform::ViewController> map = std::make_shared<platform::ViewController>();
  std::shared_ptr<platform::NavigationController> navigation =
      platform::NavigationController::withRootViewController(map);
  std::shared_ptr<platform::Window> window = std::make_shared<platform::Window>();
};

TEST_F(ScanCourierViewControllerTest, ZeroAndMissingRatingsAreDropped) {
  auto page = loadPage(
      R"({"point":12,"apps":[{"rating":0,"content":"差"},{"content":"没有评分"},{"rating":3,"content":"准时"}]})");

  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  // One request, whose form body carries only the handed-over phone.
  EXPECT_EQ(requests.front().body, "phone=13800138000");
  EXPECT_EQ(requests.front().contentType, kFormContentType);

  EXPECT_EQ(page->nameLabel->text, "王师傅");
  EXPECT_EQ(page->companyLable->text, "顺丰快递");
  EXPECT_EQ(page->jifenLabel->text, "12");
  // Rating 0 and the missing rating are dropped; 3 becomes "3.0" and draws three "22" stars.
  EXPECT_EQ(page->ratingArr, std::vector<std::string>{"3.0"});
  ASSERT_EQ(page->EtableView->numberOfRowsInSection(0), 1);
  auto cell = cellAt(*page, 0);
  ASSERT_TRUE(cell);
  EXPECT_EQ(starsOf(*cell), (Stars{"22", "22", "22", "20", "20"}));
  EXPECT_EQ(cell->pijiaLable->text, "准时");
  // Each comment row is 108 points high.
  EXPECT_EQ(page->EtableView->rectForRowAtIndexPath(platform::IndexPath::forRowInSection(0, 0)).height, 108.0);
  const auto footer = page->EtableView->tableFooterView();
  ASSERT_TRUE(footer) << "no separator lines below the last row";
  EXPECT_EQ(footer->backgroundColor, platform::Color::clear());
  EXPECT_EQ(page->EtableView->superview(), page->view());
}

TEST_F(ScanCourierViewControllerTest, RatingsAreWrittenWithOneDecimalAndOnlyKeysDrawStars) {
  auto page = loadPage(
      R"({"point":1,"apps":[{"rating":4.96,"content":"a"},{"rating":4.44,"content":"b"},)"
      R"({"rating":0.04,"content":"c"},{"rating":"3.5","content":"d"},{"rating":0.5,"content":"e"}]})");

  // Ratings are rounded to one decimal: 4.96 to "5.0", 4.44 to "4.4" and 0.04 to "0.0", and the
  // text "3.5" is read as a number. 0.04 is kept although 0 is dropped, so dropping looks at the
  // raw value, not the rounded text.
  EXPECT_EQ(page->ratingArr, (std::vector<std::string>{"5.0", "4.4", "0.0", "3.5", "0.5"}));
  struct Row {
    Stars stars;
    const char* comment;
  };
  const Row rows[] = {
      {{"22", "22", "22", "22", "22"}, "a"},
      {kNibStars, "b"},  // no key: the stars stay as the nib has them
      {kNibStars, "c"},  // this page draws no "0.0"
      {{"22", "22", "22", "24", "20"}, "d"},
      {{"24", "20", "20", "20", "20"}, "e"},
  };
  for (int row = 0; row < 5; ++row) {
    page->EtableView->scrollToRowAtIndexPath(platform::IndexPath::forRowInSection(row, 0));
    auto cell = cellAt(*page, row);
    ASSERT_TRUE(cell) << "row " << row;
    EXPECT_EQ(starsOf(*cell), rows[row].stars) << "row " << row;
    EXPECT_EQ(cell->pijiaLable->text, rows[row].comment) << "row " << row;
  }
}

TEST_F(ScanCourierViewControllerTest, PointsAreAWholeNumber) {
  struct Case {
    const char* reply;
    const char* points;
  };
  // Points are cut to a whole number (12.7 gives "12"), and a number in a string is read. A
  // missing or null point, a non-object reply, and an empty or unparsable reply all show "0" with
  // no rows. An "apps" that is not a list gives no rows but keeps the points.
  const Case cases[] = {
      {R"({"point":12})", "12"},
      {R"({"point":"12"})", "12"},
      {R"({"point":12.7})", "12"},
      {R"({"apps":[]} )", "0"},
      {R"({"point":null,"apps":null})", "0"},
      {R"({"point":7,"apps":{"rating":3}})", "7"},  // "apps" not a list
      {R"([{"point":12}])", "0"},  // not an object
      {"", "0"},                   // no reply worth reading
      {"not json at all", "0"},
  };
  for (const auto& c : cases) {
    auto page = loadPage(c.reply);
    EXPECT_EQ(page->jifenLabel->text, c.points) << c.reply;
    EXPECT_EQ(page->EtableView->numberOfRowsInSection(0), 0) << c.reply;
    // Each case pops its page, so the next loadPage pushes a fresh one.
    navigation->popViewControllerAnimated(false);
  }
}

TEST_F(ScanCourierViewControllerTest, ALaterLoadReplacesTheRowsAndAReusedCellKeepsStarsForAnUnknownRating) {
  auto page = loadPage(R"({"point":5,"apps":[{"rating":4.5,"content":"好"}]})");
  const auto first = cellAt(*page, 0);
  ASSERT_TRUE(first);

  // The second reply is queued before the page reappears, so the new load gets it.
  server.reply(kInfoPath, R"({"point":6,"apps":[{"rating":4.44,"content":"还行"}]})");
  appearAgain();
  ASSERT_TRUE(platform::RunLoop::main().settle());

  EXPECT_EQ(server.requests().size(), 2u);
  EXPECT_EQ(page->jifenLabel->text, "6");
  EXPECT_EQ(page->ratingArr, std::vector<std::string>{"4.4"});
  ASSERT_EQ(page->EtableView->numberOfRowsInSection(0), 1);
  const auto cell = cellAt(*page, 0);
  ASSERT_EQ(cell, first) << "the cell is reused";
  EXPECT_EQ(cell->pijiaLable->text, "还行");
  // 4.44 gives "4.4", which has no star row, so the reused cell keeps the four "22" and one "24"
  // drawn for 4.5.
  EXPECT_EQ(starsOf(*cell), (Stars{"22", "22", "22", "22", "24"})) << "it keeps the stars it showed";
}

TEST_F(ScanCourierViewControllerTest, AppearingDuringALoadStartsNoSecondLoadAndTouchesStayOffUntilItEnds) {
  holdReplies(R"({"point":3,"apps":[{"rating":5,"content":"棒"}]})");
  auto page = openPage();
  // Waits until the held request has reached the server, so the page is mid-load.
  ASSERT_TRUE(server.waitForRequests(1));

  EXPECT_TRUE(waiting(*page));
  auto caption = std::dynamic_pointer_cast<platform::Label>(page->view()->findByIdentifier("reloadLable"));
  ASSERT_TRUE(caption);
  EXPECT_EQ(caption->text, "努力加载中");
  EXPECT_TRUE(caption->adjustsFontSizeToFitWidth);
  ASSERT_TRUE(caption->superview());
  // A 110-point panel at 105, 229 has its middle at 160, 284, the centre of a 320 x 568 page.
  EXPECT_EQ(caption->superview()->frame, (platform::Rect{105, 229, 110, 110})) << "centred in the page";
  const auto spinner =
      std::dynamic_pointer_cast<platform::ActivityIndicatorView>(page->view()->findByIdentifier("activityView"));
  ASSERT_TRUE(spinner);
  EXPECT_TRUE(spinner->isAnimating());
  EXPECT_FALSE(Interaction::swipe(*page->view(), SwipeDirection::Right)) << "touches are off during the load";

  // Reappearing while a load runs starts no second request, as the count checked after release
  // shows.
  appearAgain();
  EXPECT_EQ(navigation->topViewController(), page);

  release();
  ASSERT_TRUE(platform::RunLoop::main().settle());
  EXPECT_EQ(server.requests().size(), 1u);
  EXPECT_FALSE(waiting(*page));
  EXPECT_FALSE(spinner->isAnimating());
  EXPECT_EQ(page->EtableView->numberOfRowsInSection(0), 1);
  // Once the load has ended, the right swipe goes back to the map.
  EXPECT_TRUE(Interaction::swipe(*page->view(), SwipeDirection::Right));
  EXPECT_EQ(navigation->topViewController(), map);
}

TEST_F(ScanCourierViewControllerTest, TheBackButtonWorksDuringALoadWhichStillEndsOnTheLeftPage) {
  holdReplies(R"({"point":9,"apps":[{"rating":1,"content":"一般"}]})");
  std::weak_ptr<ScanCourierViewController> left;
  {
    auto page = openPage();
    left = page;
    ASSERT_TRUE(server.waitForRequests(1));
    auto back = page->navigationItem().leftBarButtonItem();
    ASSERT_TRUE(back);
    EXPECT_TRUE(Interaction::tapItem(*back));
    EXPECT_EQ(navigation->topViewController(), map);
  }
  // The page is out of the navigation stack and out of scope, yet still alive, so the running load
  // holds it.
  ASSERT_FALSE(left.expired()) << "the load holds the page";

  release();
  ASSERT_TRUE(platform::RunLoop::main().settle());
  // settle handles the reply; runUntilIdle then lets the work holding the page finish, after which
  // the page is freed.
  platform::RunLoop::main().runUntilIdle();
  EXPECT_TRUE(left.expired()) << "and lets it go when it has handed over";
  EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(ScanCourierViewControllerTest, HandsOverOnlyItsThreeKeys) {
  auto page = std::make_shared<ScanCourierViewController>();
  // An unknown key and a wrong value type for a known key both throw std::logic_error.
  EXPECT_THROW(page->setValueForKey("courierPhone", std::string("1")), std::logic_error);
  EXPECT_THROW(page->setValueForKey("courierTel", 1), std::logic_error);
}

TEST_F(ScanCourierViewControllerTest, LeavingAtOnceStillLoadsAndLetsThePageGoAfterTheHandOver) {
  holdReplies(R"({"point":9,"apps":[{"rating":1,"content":"一般"}]})");
  std::weak_ptr<ScanCourierViewController> left;
  std::shared_ptr<platform::Label> points;
  {
    auto page = openPage();
    left = page;
    points = page->jifenLabel;
    // The page is popped at once, before the request has reached the server.
    navigation->popViewControllerAnimated(false);
  }
  EXPECT_FALSE(left.expired()) << "the load holds the page from its start";
  ASSERT_TRUE(server.waitForRequests(1));

  release();
  ASSERT_TRUE(platform::RunLoop::main().settle());
  platform::RunLoop::main().runUntilIdle();
  // The label kept here still gets the points, so the reply is handed to the page after it has
  // left the screen.
  EXPECT_EQ(points->text, "9") << "handed over to the page that is gone from the screen";
  EXPECT_TRUE(left.expired());
  EXPECT_EQ(server.requests().size(), 1u);
}

}  // namespace
}  // namespace movira
