/*
 * Drives the order list screen against a test server. It covers loading rows and the header,
 * deleting, sending again, cancelling, confirming a hand-over, the busy panel's caption and
 * leaving for other screens. Each test stores the customer's number, sets what each server path
 * answers, opens the list, then touches rows and answers alerts through the fixture's helpers. It
 * checks rows, alerts, the busy panel and the requests the server recorded. Tests that loop over
 * cases on one fixture pop the list and dismiss alerts at the end of each pass.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "OrderListFixture.h"
#include "backend/FormBody.h"
#include "platform/foundation/Log.h"
#include "platform/services/Telephony.h"
#include "platform/ui/ProgressOverlay.h"

namespace movira::orderstest {
namespace {

using platform::ProgressOverlay;
using Ids = std::vector<std::string>;

// Orders A, B, C are served in that order and shown reversed.
TEST_F(OrderListTest, ShowsTheOrdersNewestFirstUnderTheCustomersNumberAndPoints) {
  storePhone();
  serve({{.id = "A"}, {.id = "B"}, {.id = "C", .state = "2"}});
  openList();

  EXPECT_EQ(rowIds(), (Ids{"C", "B", "A"}));
  // Row 0 shows C, the third order served, and its tag is 2: the tag follows the order's place in
  // the reply, not the row index.
  EXPECT_EQ(row(0)->tag, 2);
  EXPECT_EQ(headerText("userIDLabel"), "用户ID: 13812345678");
  EXPECT_EQ(headerText("jifenLabel"), "积分: 30");
  EXPECT_EQ(list->detaileView->rectForRowAtIndexPath(platform::IndexPath::forRowInSection(0, 0)).height, 158.0);
  EXPECT_TRUE(navigation->isNavigationBarHidden());
  EXPECT_FALSE(ProgressOverlay::isVisible());
  // One orders load and one points load, each sending the stored number as a form body, under
  // phone and tel respectively.
  ASSERT_EQ(requestsTo(kOrdersPath).size(), 1u);
  EXPECT_EQ(requestsTo(kOrdersPath).front().body, "phone=13812345678");
  EXPECT_EQ(requestsTo(kPointsPath).front().body, "tel=13812345678");
}

// A reply without "point" shows "积分：" with a full-width colon and no number, while the string "12"
// shows like a number would.
TEST_F(OrderListTest, HeaderShowsWhatTheLastLoadGot) {
  const struct {
    bool phoneStored;
    std::string points;
    std::string phoneText;
    std::string pointsText;
    std::size_t requests;
  } cases[] = {
      // Without a number nobody is asked, and the table keeps its first header.
      {false, R"({"point":5})", "用户ID:", "积分: ", 0},
      {true, R"({"result":"ok"})", "用户ID: 13812345678", "积分：", 2},
      {true, R"({"point":"12"})", "用户ID: 13812345678", "积分: 12", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.points);
    // Defaults are reset first, so a number stored by an earlier pass does not leak into a
    // no-number case.
    platform::UserDefaults::resetStandard();
    if (c.phoneStored) storePhone();
    serve({{.id = "A"}}, c.points);
    // Requests are counted from before opening, so earlier passes do not count.
    const auto before = server.requests().size();
    openList();
    EXPECT_EQ(headerText("userIDLabel"), c.phoneText);
    EXPECT_EQ(headerText("jifenLabel"), c.pointsText);
    EXPECT_EQ(server.requests().size() - before, c.requests);
    EXPECT_EQ(rowIds().size(), c.phoneStored ? 1u : 0u);
    // A refresh must leave the header as the load left it, and with no stored number it still asks
    // nothing.
    ASSERT_TRUE(Interaction::tap(*list->refreshButton));
    platform::RunLoop::main().settle();
    EXPECT_EQ(headerText("jifenLabel"), c.pointsText) << "after a refresh";
    navigation->popViewControllerAnimated(false);
  }
}

// Numbers are read as their text, so id 1001 shows as "1001" and state 2 counts as taken. The
// array paystate counts as unpaid, and the null payway counts as absent and so as online, giving
// "请您支付". The row with only an id shows pending and no phone.
TEST_F(OrderListTest, RowsThatLackMembersOrHoldOtherTypesShowAsAbsent) {
  storePhone();
  server.reply(kOrdersPath, R"([{"id":1001,"state":2,"cusUpload":1,"paystate":[1],"payway":null,"comment":{}},
                                 {"id":"1002"}])");
  server.reply(kPointsPath, R"({"point":[3]})");
  openList();

  ASSERT_EQ(rowIds(), (Ids{"1002", "1001"}));
  EXPECT_EQ(row(0)->ActionButton->currentTitle(), "是否撤单");
  EXPECT_EQ(row(0)->telLabel->text, std::nullopt);
  EXPECT_EQ(row(1)->ActionButton->currentTitle(), "请您支付");
  EXPECT_EQ(row(1)->payWay->text, std::nullopt);
  EXPECT_EQ(headerText("jifenLabel"), "积分：");
}

// The orders reply is held, so a load is still running when refresh is tapped.
TEST_F(OrderListTest, ARefreshDuringALoadStartsNoSecondLoadAndEveryAppearanceLoads) {
  storePhone();
  server.reply(kPointsPath, R"({"point":30})");
  holdReplies(kOrdersPath, listOf({{.id = "A"}, {.id = "B"}}));
  // Pushed by hand instead of through the fixture, so the test can look at the screen before the
  // held reply arrives.
  list = std::dynamic_pointer_cast<SendExpress>(board->instantiateViewControllerWithIdentifier(kSendExpressScene));
  navigation->pushViewController(list, false);
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_EQ(ProgressOverlay::status(), "努力加载中...");
  // The loading overlay lets touches through, so the refresh button can still be tapped.
  EXPECT_FALSE(ProgressOverlay::blocksTouches());

  ASSERT_TRUE(Interaction::tap(*list->refreshButton));
  release();
  ASSERT_TRUE(platform::RunLoop::main().settle());
  // Only one orders request exists after release, so the refresh during the load started no second
  // one.
  EXPECT_EQ(requestsTo(kOrdersPath).size(), 1u);
  EXPECT_EQ(rowIds(), (Ids{"B", "A"}));
  EXPECT_FALSE(ProgressOverlay::isVisible());
}

// Long press on a taken order, "确定": the order goes, by the id the row showed.
TEST_F(OrderListTest, DeletingATakenOrder) {
  // The third id holds "&", "=", "+", "%" and a newline. The delete request must carry it whole,
  // as the decoded id param shows. A failed or empty reply keeps the row.
  const struct {
    std::string reply;
    std::string message;
    Ids rows;
  } cases[] = {
      {R"({"result":"ok"})", "删除成功！", {"B", "A"}},
      {R"({"result":"err"})", "删除失败！", {"1&x=2+3%4\n5", "B", "A"}},
      {"", "删除失败！", {"1&x=2+3%4\n5", "B", "A"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    storePhone();
    serve({{.id = "A"}, {.id = "B"}, {.id = "1&x=2+3%4\n5", .state = "2"}});
    server.reply(kDeletePath, c.reply);
    const auto deletes = requestsTo(kDeletePath).size();
    openList();
    // Row 0 is the taken order, whose long press offers the delete.
    hold(0);
    EXPECT_EQ(topMessage(), "是否删除");
    EXPECT_EQ(topAlert()->title, std::nullopt);
    // Button 1 confirms, and the panel stays busy until the run loop has settled the request.
    topAlert()->pressButton(1);
    EXPECT_TRUE(busy());
    platform::RunLoop::main().settle();
    EXPECT_FALSE(busy());
    EXPECT_EQ(topMessage(), c.message);
    EXPECT_EQ(rowIds(), c.rows);
    ASSERT_EQ(requestsTo(kDeletePath).size(), deletes + 1);
    EXPECT_EQ(requestsTo(kDeletePath).back().params.find("id")->second, "1&x=2+3%4\n5");
    platform::AlertView::dismissAll();
    navigation->popViewControllerAnimated(false);
  }
}

// Row 1 is B, which is pending, so its button asks with one alert. Button 1 sends B again and
// button 2 cancels it. Only the exact {"result":"ok"} reply takes B off the list; "err" and a bare
// "ok" leave it. No reload follows the answer, and the result alert closes itself after two
// seconds.
TEST_F(OrderListTest, SendingAgainOrCancellingTakesOnlyThatOrderOffTheList) {
  const struct {
    int button;
    const char* path;
    std::string reply;
    std::string message;
    Ids rows;
  } cases[] = {
      {1, kAgainPath, R"({"result":"ok"})", "操作成功", {"C", "A"}},
      {2, kCancelPath, R"({"result":"ok"})", "操作成功", {"C", "A"}},
      {2, kCancelPath, R"({"result":"err"})", "操作失败", {"C", "B", "A"}},
      {1, kAgainPath, "ok", "操作失败", {"C", "B", "A"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path + (" " + c.reply));
    storePhone();
    serve({{.id = "A"}, {.id = "B"}, {.id = "C", .state = "0"}});
    server.reply(c.path, c.reply);
    const auto loads = requestsTo(kOrdersPath).size();
    openList();
    pressAction(1);
    EXPECT_EQ(topAlert()->title, "温馨提示");
    EXPECT_EQ(topMessage(), "是否撤销订单！");
    topAlert()->pressButton(c.button);
    // The busy panel shows its caption as soon as the choice is made, before any answer.
    EXPECT_EQ(std::dynamic_pointer_cast<platform::Label>(list->view()->findByIdentifier("reloadLable"))->text,
              "正在执行操作");
    platform::RunLoop::main().settle();
    EXPECT_FALSE(busy());
    EXPECT_EQ(topMessage(), c.message);
    EXPECT_EQ(topAlert()->title, "温馨提示!");
    EXPECT_EQ(rowIds(), c.rows);
    EXPECT_EQ(requestsTo(c.path).back().body, "id=B");
    EXPECT_EQ(requestsTo(kOrdersPath).size(), loads + 1) << "no load after the answer";
    platform::RunLoop::main().advance(platform::Seconds(2));
    EXPECT_EQ(topAlert(), nullptr) << "the message closes itself";
    navigation->popViewControllerAnimated(false);
  }
}

// The customer cancels C; before the answer comes, a reload puts B where C was.
TEST_F(OrderListTest, AnAnswerAfterTheListWasReplacedActsOnThePressedOrderOnly) {
  // C is row 0 when its cancel is pressed; waiting for three requests means the orders load, the
  // points load and the cancel.
  storePhone();
  serve({{.id = "A"}, {.id = "B"}, {.id = "C"}});
  holdReplies(kCancelPath, R"({"result":"ok"})");
  openList();
  pressAction(0);
  topAlert()->pressButton(2);
  ASSERT_TRUE(server.waitForRequests(3));

  // The reload puts B in row 0, where C was.
  serve({{.id = "C"}, {.id = "A"}, {.id = "B"}});
  ASSERT_TRUE(Interaction::tap(*list->refreshButton));
  // The cancel reply is still held, so the held-replies loop runs until the reload's overlay
  // drops.
  ASSERT_TRUE(testsupport::HeldReplies::runUntil([] { return !ProgressOverlay::isVisible(); }));
  ASSERT_EQ(rowIds(), (Ids{"B", "A", "C"}));
  release();
  platform::RunLoop::main().settle();
  EXPECT_EQ(topMessage(), "操作成功");
  // The late answer removes C, the order that was pressed, not B, which now sits in row 0.
  EXPECT_EQ(rowIds(), (Ids{"B", "A"}));
}

// The hand-over reloads only on success. On "ok" row 0 shows the newly served state 2 with "请扫单号".
// On "err" no load is made and the old pending title "是否撤单" stays.
TEST_F(OrderListTest, ConfirmingTheHandOverLoadsTheListAgain) {
  for (const std::string reply : {R"({"result":"ok"})", R"({"result":"err"})"}) {
    SCOPED_TRACE(reply);
    storePhone();
    serve({{.id = "A", .state = "1"}});
    server.reply(kHandOverPath, reply);
    openList();
    const auto loads = requestsTo(kOrdersPath).size();
    hold(0);
    EXPECT_EQ(topAlert()->title, "温馨提示！");
    EXPECT_EQ(topMessage(), "是否货已发");
    // Served before confirming, so a reload would pick up the changed state.
    serve({{.id = "A", .state = "2"}});
    topAlert()->pressButton(1);
    EXPECT_TRUE(busy());
    platform::RunLoop::main().settle();
    const bool ok = reply.find("ok") != std::string::npos;
    EXPECT_EQ(topMessage(), ok ? "操作成功" : "操作失败");
    EXPECT_EQ(requestsTo(kHandOverPath).back().body, "id=A");
    EXPECT_EQ(requestsTo(kOrdersPath).size(), loads + (ok ? 1 : 0));
    EXPECT_EQ(row(0)->ActionButton->currentTitle(), ok ? "请扫单号" : "是否撤单");
    platform::AlertView::dismissAll();
    navigation->popViewControllerAnimated(false);
  }
}

// A delete sets no caption of its own: the panel says what the screen's last action said.
TEST_F(OrderListTest, TheBusyPanelsCaptionFollowsTheActionsInTurn) {
  // Row 0 is B (taken) and row 1 is A (pending) once reversed. All replies are "err", so the rows
  // never change.
  storePhone();
  serve({{.id = "A", .state = "1"}, {.id = "B", .state = "2"}});
  for (const char* path : {kDeletePath, kHandOverPath, kAgainPath}) server.reply(path, R"({"result":"err"})");
  openList();
  const auto caption = [this] {
    const auto label = std::dynamic_pointer_cast<platform::Label>(list->view()->findByIdentifier("reloadLable"));
    // Returns a placeholder when the panel or its text is missing, so a missing panel fails with a
    // readable value.
    return label && label->text ? *label->text : "(no busy panel)";
  };
  // The first delete shows the load's caption, "努力加载中···". The hand-over then shows "正在确认中" and
  // the send-again "正在执行操作", so the second delete shows "正在执行操作".
  const struct {
    std::function<void()> press;
    std::string caption;
  } steps[] = {
      {[this] { hold(0); }, "努力加载中···"},
      {[this] { hold(1); }, "正在确认中"},
      {[this] { pressAction(1); }, "正在执行操作"},
      {[this] { hold(0); }, "正在执行操作"},
  };
  for (const auto& step : steps) {
    step.press();
    topAlert()->pressButton(1);
    EXPECT_EQ(caption(), step.caption);
    platform::RunLoop::main().settle();
    EXPECT_FALSE(busy());
    platform::AlertView::dismissAll();
  }
  EXPECT_EQ(rowIds(), (Ids{"B", "A"}));
}

// Each alert is answered with button 0: the send-again or cancel prompt on A, the hand-over on A,
// the delete on B and the call offer on B. No request, row change, call or busy panel may follow.
TEST_F(OrderListTest, CancelButtonsChangeNothingAndCallNothing) {
  storePhone();
  serve({{.id = "A", .state = "1"}, {.id = "B", .state = "2", .upload = "1", .paid = "1", .rated = "1"}});
  openList();
  const auto before = server.requests().size();
  pressAction(1);
  answer(0);
  hold(1);
  answer(0);
  hold(0);
  answer(0);
  ASSERT_TRUE(Interaction::tap(*row(0)->idLabel));
  answer(0);
  EXPECT_EQ(server.requests().size(), before);
  EXPECT_EQ(rowIds(), (Ids{"B", "A"}));
  EXPECT_TRUE(platform::Telephony::shared().calls().empty());
  EXPECT_FALSE(busy());
}

// Row 1 is A once reversed, so the call goes to A's courier number.
TEST_F(OrderListTest, ATapOnARowOffersToCallItsCourier) {
  storePhone();
  serve({{.id = "A", .courierTel = "13700000007"}, {.id = "B", .courierTel = "13900000009"}});
  openList();
  ASSERT_TRUE(Interaction::tap(*row(1)->empnameLabel));
  EXPECT_EQ(topMessage(), "是否拨打电话");
  answer(1);
  EXPECT_EQ(platform::Telephony::shared().calls(), std::vector<std::string>{"13700000007"});
}

// Each button title leads to its screen with the values that screen reads.
TEST_F(OrderListTest, TheActionButtonHandsTheOrderToTheNextScreen) {
  using Handed = std::vector<std::pair<std::string, Text>>;
  // A taken order goes to the scanner with only its id. Once uploaded, pricesyso picks the
  // calculator or the money scene, and either one gets the customer's number and the id. Once
  // paid, the evaluate scene gets only the id.
  const struct {
    OrderRow order;
    const char* scene;
    Handed handed;
  } cases[] = {
      {{.id = "A", .state = "2"}, kZBarScene, {{"ordID", "A"}}},
      {{.id = "B", .state = "2", .upload = "1", .pricesyso = "平台"},
       kCalculerScene,
       {{"userTel", kCustomer}, {"ordStr", "B"}}},
      {{.id = "C", .state = "2", .upload = "1", .pricesyso = "协商"},
       kMoneyScene,
       {{"userTel", kCustomer}, {"ordStr", "C"}}},
      {{.id = "D", .state = "2", .upload = "1", .paid = "1"}, kEvaluateScene, {{"ordStr", "D"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    storePhone();
    serve({c.order, {.id = "Z"}});
    openList();
    // Z is served second and shown first, so row 1 is the case's order.
    pressAction(1);
    ASSERT_EQ(destinations[c.scene].size(), 1u);
    EXPECT_EQ(navigation->topViewController(), destinations[c.scene].front());
    EXPECT_EQ(destinations[c.scene].front()->handed, c.handed);
    // The list empties its data as soon as another screen covers it.
    EXPECT_TRUE(list->dataArray.empty()) << "emptied on leaving";

    // Back on the list, the orders are loaded again.
    const auto loads = requestsTo(kOrdersPath).size();
    // Coming back to the list loads the orders again.
    navigation->popViewControllerAnimated(false);
    platform::RunLoop::main().settle();
    EXPECT_EQ(requestsTo(kOrdersPath).size(), loads + 1);
    EXPECT_EQ(rowIds().size(), 2u);
    navigation->popViewControllerAnimated(false);
  }
}

// A storyboard holding only the list scene makes the push to the scanner fail. The list stays on
// top and the failure is only logged.
TEST_F(OrderListTest, AScreenNotInTheAppYetLeavesTheListWhereItIs) {
  auto bare = std::make_shared<platform::Storyboard>();
  registerSendExpressScene(*bare);
  board = bare;
  storePhone();
  serve({{.id = "A", .state = "2"}});
  openList();
  // The capture starts before the press, so it holds the segue's log line.
  platform::LogCapture log;
  pressAction(0);
  EXPECT_EQ(navigation->topViewController(), list);
  EXPECT_TRUE(
      log.contains("segue pushZBar not performed: Storyboard doesn't contain a view controller with "
                   "identifier 'ZBarViewController'"));
}

// Both ways out return to the menu, hide an overlay shown by hand and empty dataArray; the list is
// opened again on each pass.
TEST_F(OrderListTest, ASwipeOrTheBackControlLeavesAndPutsTheOverlayAway) {
  storePhone();
  serve({{.id = "A"}});
  for (const bool swipe : {true, false}) {
    openList();
    ProgressOverlay::showWithStatus("努力加载中...", true);
    if (swipe) {
      ASSERT_TRUE(Interaction::swipe(*list->detaileView, platform::SwipeDirection::Right));
    } else {
      ASSERT_TRUE(Interaction::tap(*list->returnButton));
    }
    EXPECT_EQ(navigation->topViewController(), menu);
    EXPECT_FALSE(ProgressOverlay::isVisible());
    EXPECT_TRUE(list->dataArray.empty());
  }
}

}  // namespace
}  // namespace movira::orderstest
