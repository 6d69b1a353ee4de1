#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MoviraProgram.h"
#include "devserver/DevServer.h"

namespace movira::consoletest {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

const char* const kMenu = "screen MenuViewController";

// From the menu to the rebate binding, the about page and the four static pages, and back
// each time; the binding on a local back end of the test's own, after a first send has
// stored the customer's number.
TEST(InfoPagesProgramTest, OpensEachPageFromTheMenuAndComesBack) {
  devserver::DevServer backend;
  backend.start();
  const ProgramRun run = runMovira(
      {
          "locate 39.9087 116.3975 北京市东城区东长安街1号",
          "tap send",
          "type phoneNumber 13812345678",
          "tap okButton",
          "wait 2",
          "tap menu",
          "tap rebate",
          "type AliPayIDText a&b=c@example.com",
          "tap okButton",
          "alert 确定",
          "back",
          "tap about",
          "tap phoneLabel",
          "tap linkLabel",
          "tap sendMailLabel",
          "back",
          "tap pointsRules",
          "back",
          "tap shareInfo",
          "back",
          "tap addresses",
          "swipe right",
          "tap chat",
          "swipe right",
          "back",
          "quit",
      },
      "--server " + backend.baseUrl());
  ASSERT_EQ(run.status, 0) << run.out << run.err;

  const std::string binding = run.after("tap rebate");
  EXPECT_THAT(binding, HasSubstr("label titleLabel \"支付宝\"\nscreen BlindAliPayID"));
  EXPECT_THAT(binding, HasSubstr("keyboard for AliPayIDText"));
  // The first OK is the send dialog's.
  EXPECT_THAT(run.everyAfter("tap okButton").back(),
              HasSubstr("alert \"温馨提示!\"\n  \"您确定要将该账号设置为活动返利账号吗?\""));
  EXPECT_THAT(run.after("alert 确定"), HasSubstr("overlay success \"绑定成功\""));
  std::vector<std::string> accounts;
  for (const auto& request : backend.received()) {
    if (request.endpoint == "exp/bindpayzh.do")
      accounts.push_back(request.form.value("zhanghao").value_or("") + " " + request.form.value("phone").value_or(""));
  }
  EXPECT_EQ(accounts, std::vector<std::string>{"a&b=c@example.com 13812345678"});

  EXPECT_THAT(run.after("tap about"), HasSubstr("label versionLabel \"当前版本: 2.0.5\""));
  EXPECT_THAT(run.after("tap phoneLabel"), HasSubstr("call: 4008123456"));
  EXPECT_THAT(run.after("tap linkLabel"), HasSubstr("opened: http://localhost:8080/"));
  // Each event is told under the drawing that follows it only.
  const std::string mail = run.after("tap sendMailLabel");
  EXPECT_THAT(mail, HasSubstr("opened: mailto://support@localhost"));
  EXPECT_THAT(mail, Not(HasSubstr("call:")));
  EXPECT_THAT(mail, Not(HasSubstr("opened: http://localhost:8080/")));
  EXPECT_THAT(run.after("tap pointsRules"), Not(HasSubstr("opened:")));
  EXPECT_THAT(run.after("tap pointsRules"), HasSubstr("label titleLabel \"积分规则\"\nscreen JiFenGuizViewController"));
  EXPECT_THAT(run.after("tap shareInfo"), HasSubstr("label titleLabel \"分享\"\nscreen ShareViewController"));
  EXPECT_THAT(run.after("tap addresses"), HasSubstr("screen AddressListViewController"));
  EXPECT_THAT(run.after("tap chat"), HasSubstr("screen ChatViewController"));

  // Every way back leads to the menu, the last one on to the map screen.
  std::vector<std::string> wayBack = run.everyAfter("back");
  const auto swipes = run.everyAfter("swipe right");
  wayBack.insert(wayBack.end(), swipes.begin(), swipes.end());
  ASSERT_EQ(wayBack.size(), 7u);
  for (std::size_t i = 0; i < wayBack.size(); ++i) {
    EXPECT_THAT(wayBack[i], HasSubstr(i == 4 ? "screen MapViewController" : kMenu)) << i;
  }
}

}  // namespace
}  // namespace movira::consoletest
