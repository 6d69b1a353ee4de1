#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "MoviraProgram.h"
#include "platform/foundation/Json.h"

namespace movira::consoletest {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// A person's main road: locate, see the couriers, send with a wrong and then a right number,
// wait for a courier to accept, and call the courier.
TEST(MoviraProgramTest, WalksTheMainRoadOnTheLocalBackEnd) {
  const ProgramRun run = runMovira({
      "locate 39.9087 116.3975 北京市东城区东长安街1号",
      "tap send",
      "type phoneNumber 1234567",
      "tap okButton",
      "wait 2",
      "clear phoneNumber",
      "type phoneNumber 13812345678",
      "tap 确定",
      "wait 2",
      "wait 5",
      "wait 5",
      "alert 点击拨打电话",
      "quit",
  });
  ASSERT_EQ(run.status, 0) << run.out << run.err;

  const std::string start = run.after("");
  EXPECT_THAT(start, HasSubstr("screen MapViewController"));
  EXPECT_THAT(start, HasSubstr("mapView _mapView 0 pins locating"));

  const std::string located = run.after("locate 39.9087 116.3975 北京市东城区东长安街1号");
  EXPECT_THAT(located, HasSubstr("pinAnnotationView at 39.908700,116.397500 image \"user.png\""));
  EXPECT_GE(count(located, "image \"couriers.png\""), 1) << located;

  const std::string dialog = run.after("tap send");
  EXPECT_THAT(dialog, HasSubstr("textField Address \"北京市东城区东长安街1号\""));
  EXPECT_THAT(run.after("tap okButton"), HasSubstr("\"请输入正确的电话号码！\""));

  const std::string sent = run.after("tap 确定");
  EXPECT_TRUE(std::regex_search(sent, std::regex("\"您的货物是Movira第\\d+件货物\""))) << sent;
  EXPECT_THAT(sent, HasSubstr("\"您的发货信息已发给周围5公里所有的\" \"快递员\""));

  // The acceptance alert shows by the second poll; only its button places the call.
  const auto polls = run.out.find("> wait 5");
  const std::string accepted = run.out.substr(polls, run.out.find("> alert") - polls);
  std::smatch number;
  ASSERT_TRUE(std::regex_search(accepted, number, std::regex("他的电话是(\\d{11})"))) << accepted;
  EXPECT_THAT(accepted, HasSubstr("alert \"温馨提示\""));
  EXPECT_THAT(accepted, HasSubstr("  [1] 点击拨打电话"));
  EXPECT_THAT(accepted, Not(HasSubstr("call:")));
  EXPECT_THAT(run.after("alert 点击拨打电话"), HasSubstr("call: " + number[1].str()));

  std::ifstream stored(run.home / "defaults.json");
  std::stringstream text;
  text << stored.rdbuf();
  const auto defaults = platform::readJsonStrict(text.str());
  ASSERT_TRUE(defaults) << text.str();
  EXPECT_EQ((*defaults)["userTel"], "13812345678");
  EXPECT_EQ((*defaults)["DateString"], platform::Json::array());
}

TEST(MoviraProgramTest, StopsAtATargetThatIsNotOnTheScreen) {
  for (const ScriptInput input : {ScriptInput::File, ScriptInput::StandardInput}) {
    const ProgramRun run = runMovira({"# the map screen has no such button", "tap sendNow", "show"}, "", input);
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.out, HasSubstr("> tap sendNow\nerror: no view \"sendNow\" on the screen\nstopped at line 2\n"));
    EXPECT_THAT(run.out, Not(HasSubstr("> show")));
    EXPECT_THAT(run.err, HasSubstr("script stopped at line 2"));
  }
}

TEST(MoviraProgramTest, BringsWhatHappensOutsideTheAppToIt) {
  const ProgramRun located =
      runMovira({"push {\"aps\": {\"alert\": \"尊敬的用户，您的快件已送达\"}}"}, "--location 31.2304,121.4737");
  ASSERT_EQ(located.status, 0) << located.out << located.err;
  const std::string start = located.after("");
  EXPECT_THAT(start, HasSubstr("pinAnnotationView at 31.230400,121.473700 image \"user.png\""));
  EXPECT_GE(count(start, "image \"couriers.png\""), 1) << start;
  EXPECT_THAT(located.after("push {\"aps\": {\"alert\": \"尊敬的用户，您的快件已送达\"}}"),
              HasSubstr("alert \"温馨提示\"\n  \"尊敬的用户，您的快件已送达\"\n  [0] 取消\n  [1] 确定\n"));

  const ProgramRun lost = runMovira({"locate-fail"});
  ASSERT_EQ(lost.status, 0) << lost.out << lost.err;
  EXPECT_THAT(lost.after("locate-fail"), HasSubstr("alert\n  \"打开定位服务\"\n  [0] 确定\n"));
}

// Paying works out of the box on the local back end, with keys made for the run and never
// shown; against another back end nothing is made up.
TEST(MoviraProgramTest, MakesPaymentKeysOnlyForTheLocalBackEnd) {
  const ProgramRun local = runMovira({"payment approve"});
  EXPECT_EQ(local.status, 2) << local.out << local.err;
  EXPECT_THAT(local.out, HasSubstr("error: no payment waits in the payment app: pay in the app first"));
  EXPECT_THAT(local.err,
              HasSubstr("payment: local test keys made for this run in MOVIRA_ALIPAY_PRIVATE_KEY and MOVIRA_ALIPAY_PUBLIC_KEY"));
  // Base64 of every DER key starts so.
  EXPECT_THAT(local.out + local.err, Not(HasSubstr("MII")));

  const ProgramRun remote = runMovira({"quit"}, "--server http://127.0.0.1:1/qmx_server/");
  EXPECT_EQ(remote.status, 0) << remote.out << remote.err;
  EXPECT_THAT(remote.err, Not(HasSubstr("local test keys")));
}

}  // namespace
}  // namespace movira::consoletest
