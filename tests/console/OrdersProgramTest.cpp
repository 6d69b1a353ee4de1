#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <re2/re2.h>
#include <httplib.h>

#include <string>
#include <vector>

#include "MoviraProgram.h"
#include "devserver/DevServer.h"
#include "platform/foundation/Json.h"

namespace movira::consoletest {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// One order from the send to its deletion, on a back end that outlives two runs of the app.
// Between them the courier's waybill arrives as the waybill scan would send it.
TEST(OrdersProgramTest, WalksOneOrderThroughTheList) {
  devserver::DevServer backend;
  const int port = backend.start();
  const std::string server = "--server " + backend.baseUrl();

  std::vector<std::string> script = handedOverOrder();
  script.push_back("tap detaileView[0].ActionButton");
  const ProgramRun sent = runMovira(script, server);
  ASSERT_EQ(sent.status, 0) << sent.out << sent.err;
  EXPECT_THAT(sent.after("tap menu"), HasSubstr("screen MenuViewController\n  button orders \"我的订单\""));
  const std::string pending = sent.after("tap orders");
  EXPECT_THAT(pending, HasSubstr("label userIDLabel \"用户ID: 13812345678\""));
  EXPECT_THAT(pending, HasSubstr("label tishiLable \"请点击拨打电话\""));
  EXPECT_THAT(pending, HasSubstr("button ActionButton \"是否撤单\""));
  EXPECT_THAT(sent.after("hold detaileView[0]"),
              HasSubstr("alert \"温馨提示！\"\n  \"是否货已发\"\n  [0] 未发\n  [1] 已发"));
  const std::string handedOver = sent.after("alert 已发");
  EXPECT_THAT(handedOver, HasSubstr("\"操作成功\""));
  EXPECT_THAT(handedOver, HasSubstr("button ActionButton \"请扫单号\""));
  // The row opens the waybill scan with its reader up; this run leaves it there.
  EXPECT_THAT(sent.after("tap detaileView[0].ActionButton"), HasSubstr("presented ZBarReaderViewController"));

  std::string id;
  ASSERT_TRUE(RE2::PartialMatch(pending, R"re(label idLabel "(\d+)")re", &id)) << pending;
  httplib::Client client("127.0.0.1", port);
  const auto uploaded =
      client.Post("/qmx_server/exp/CouNum.do", httplib::Params{{"CouNum", "SF1234567890"}, {"id", id}});
  ASSERT_TRUE(uploaded);
  ASSERT_THAT(uploaded->body, HasSubstr("\"ok\""));

  const ProgramRun rated = runMovira(
      {
          "tap menu",
          "tap orders",
          "tap detaileView[0].ActionButton",
          "tap question[0].一般",
          "tap question[1].满意",
          "tap question[2].非常满意",
          "type PeopleAddviceTextView 很准时",
          "tap 完成",
          "tap submitButton",
          "alert 确定",
          "hold detaileView[0]",
          "alert 确定",
      },
      server + " --home '" + sent.home.string() + "'");
  ASSERT_EQ(rated.status, 0) << rated.out << rated.err;
  // Cash: no payment, straight to the rating.
  EXPECT_THAT(rated.after("tap orders"), HasSubstr("button ActionButton \"请您评价\""));
  EXPECT_THAT(rated.after("tap orders"), HasSubstr("label CourierNumber \"SF1234567890\""));
  const std::string stars = rated.after("tap question[2].非常满意");
  EXPECT_THAT(stars,
              HasSubstr("imageView starView3 \"22\"\n  imageView starView4 \"24\"\n  imageView starView5 \"20\""));
  EXPECT_THAT(rated.after("type PeopleAddviceTextView 很准时"),
              HasSubstr("keyboard for PeopleAddviceTextView\n  toolbar\n    button \"完成\""));
  EXPECT_THAT(rated.after("tap submitButton"), HasSubstr("\"提交成功,是否返回！\""));
  const std::string done = rated.after("alert 确定");
  EXPECT_THAT(done, HasSubstr("screen SendExpress"));
  EXPECT_THAT(done, HasSubstr("button ActionButton \"订单已完成\" touches off"));
  EXPECT_THAT(done, HasSubstr("label tishiLable \"长按可删除订单\""));
  EXPECT_THAT(done, HasSubstr("label jifenLabel \"积分: 10\""));
  EXPECT_THAT(done, Not(HasSubstr("处理中")));
  EXPECT_THAT(rated.after("hold detaileView[0]"), HasSubstr("\"是否删除\""));
  const std::string deleted = rated.out.substr(rated.out.rfind("> alert 确定"));
  EXPECT_THAT(deleted, HasSubstr("table detaileView 0 rows"));
  EXPECT_THAT(deleted, HasSubstr("\"删除成功！\""));

  const auto left = client.Post("/qmx_server/exp/cusOrdAfrw.do", httplib::Params{{"phone", "13812345678"}});
  ASSERT_TRUE(left);
  EXPECT_EQ(platform::readJsonStrict(left->body), platform::Json::array());
}

// Four orders of 158-point rows fill more than the screen: the last row's button lies below its
// edge until the list scrolls, and then it is that row's button that takes the tap.
TEST(OrdersProgramTest, ReachesTheButtonOfARowPartlyBelowTheScreen) {
  std::vector<std::string> script = {"locate 39.9087 116.3975 北京市东城区东长安街1号"};
  for (int order = 0; order < 4; ++order) {
    script.insert(script.end(), {"tap send", "clear phoneNumber", "type phoneNumber 13812345678", "tap okButton",
                                 "wait 2", "wait 10", "alert 取消"});
  }
  script.insert(script.end(), {"tap menu", "tap orders", "tap detaileView[3].ActionButton", "alert 撤销订单", "wait 2"});
  const ProgramRun run = runMovira(script);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_THAT(run.after("tap orders"), HasSubstr("table detaileView 4 rows"));
  EXPECT_THAT(run.after("tap detaileView[3].ActionButton"), HasSubstr("\"是否撤销订单！\""));
  // The oldest order, the last row, is the one cancelled.
  const std::string left = run.everyAfter("wait 2").back();
  EXPECT_THAT(left, HasSubstr("table detaileView 3 rows"));
  EXPECT_THAT(left, Not(HasSubstr("label idLabel \"1001\"")));
  EXPECT_THAT(left, HasSubstr("label idLabel \"1002\""));
}

}  // namespace
}  // namespace movira::consoletest
