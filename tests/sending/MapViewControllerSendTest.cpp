/*
 * Drives the map screen's parcel send from start to finish through the MapScreenTest fixture. Each
 * test queues canned server replies, launches, locates, fills the send dialog, then checks alerts,
 * the dialog, recorded requests, stored defaults and the log. Replies are registered before launch
 * or before the send, and the main run loop is settled before requests are read. Parameterised
 * suites cover rejected input and unusable replies. The other tests check the form body, the busy
 * panel, log truncation, the own pin's bubble and what becomes pending for later polling.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/PushClient.h"
#include "sending/MapScreenFixture.h"

namespace movira::maptest {
namespace {

class MapSendTest : public MapScreenTest {
 protected:
  // Launched, located, with the given courier list around the customer.
  void readyToSend(const std::string& couriers = "[]") {
    server.reply(kPlacePath, couriers);
    launch();
    locateAt(39.915, 116.404, "北京市东城区东长安街1号");
  }
  // An accepted send with a date key stores it in a list under DateString. The failure cases
  // expect nothing stored here and no poll requests afterwards.
  std::optional<Json> pending() const { return platform::UserDefaults::standard().objectForKey("DateString"); }
};

// One rejected entry: the phone and address typed and the alert text expected. The dialog must
// keep both texts, and nothing is sent or stored.
struct Invalid {
  std::string phone;
  std::string address;
  std::string message;
};

class InvalidSendTest : public MapSendTest, public testing::WithParamInterface<Invalid> {};

TEST_P(InvalidSendTest, TellsWhatIsWrongAndKeepsTheDialogOpenWithWhatWasTyped) {
  readyToSend();
  sendParcel(GetParam().phone, GetParam().address);
  EXPECT_EQ(topAlert()->title, "温馨提示!");
  EXPECT_EQ(topMessage(), GetParam().message);
  letMessageClose();
  EXPECT_EQ(topAlert(), nullptr);
  ASSERT_NE(dialog(), nullptr);
  EXPECT_EQ(dialog()->phoneNumber->text, GetParam().phone);
  EXPECT_EQ(dialog()->Address->text, GetParam().address);
  // No request goes out and userTel stays unset, so validation runs before both the request and
  // saving the phone.
  EXPECT_TRUE(requestsTo(kSendPath).empty());
  EXPECT_EQ(platform::UserDefaults::standard().objectForKey("userTel"), std::nullopt);
}

// The three cases separate the messages: only the address empty, only the phone one digit short,
// and both wrong at once. "146" is a prefix the phone check rejects.
INSTANTIATE_TEST_SUITE_P(Inputs, InvalidSendTest,
                         testing::Values(Invalid{"13812345678", "", "请输入正确的联系地址！"},
                                         Invalid{"1381234567", "北京市东城区东长安街1号", "请输入正确的电话号码！"},
                                         Invalid{"14612345678", "", "请输入正确的电话号码和地址！"}));

TEST_F(MapSendTest, TheServerReceivesEveryValueOfTheSendAsTyped) {
  // Here expcount arrives as a string; in the success test below it is a number. Both give the
  // count in the message.
  server.reply(kSendPath, R"({"result":"ok","date":"20150601120000","expcount":"42"})");
  readyToSend();
  // The registration identifier is set after launch and still reaches the body, so it is read when
  // the send is made.
  platform::PushClient::shared().setRegistrationID("1a0018970aa7b3c9");
  sendParcel("13812345678", "东长安街1号 A&B=3+4% ");

  const auto sends = requestsTo(kSendPath);
  ASSERT_EQ(sends.size(), 1u);
  // Keys come in a fixed order. Values are percent-encoded, with a space as %20 and &, =, + and %
  // escaped, so the trailing blank survives. Coordinates carry six decimals, so 39.915 goes as
  // 39.915000.
  EXPECT_EQ(sends[0].body,
            "tel=13812345678"
            "&site=%E4%B8%9C%E9%95%BF%E5%AE%89%E8%A1%971%E5%8F%B7%20A%26B%3D3%2B4%25%20"
            "&coords=%3B%3B39.915000%3B116.404000"
            "&version=2.0.5"
            "&imei=1a0018970aa7b3c9"
            "&jiage=%E5%B9%B3%E5%8F%B0"
            "&fangshi=%E7%8E%B0%E9%87%91"
            "&expresschoice=%E6%89%80%E6%9C%89%E5%BF%AB%E9%80%92");
  EXPECT_EQ(sends[0].contentType, "application/x-www-form-urlencoded");
  // The parsed params give back the address exactly as typed, trailing space included.
  const auto site = sends[0].params.find("site");
  ASSERT_NE(site, sends[0].params.end());
  EXPECT_EQ(site->second, "东长安街1号 A&B=3+4% ");
  EXPECT_EQ(platform::UserDefaults::standard().stringForKey("userTel"), "13812345678");
}

TEST_F(MapSendTest, OnlinePaymentAndAMissingRegistrationReachTheServerAsSuch) {
  server.reply(kSendPath, R"({"result":"ok","date":"k1","expcount":"1"})");
  readyToSend();
  auto form = openDialog();
  // button2 is the online-payment radio; selecting it turns fangshi from the cash value into "网上".
  ASSERT_TRUE(Interaction::tap(*form->button2));
  retype(*form->phoneNumber, "15012345678");
  ASSERT_TRUE(Interaction::tap(*form->okButton));
  platform::RunLoop::main().settle();
  const auto sends = requestsTo(kSendPath);
  ASSERT_EQ(sends.size(), 1u);
  const auto value = [&](const char* key) { return sends[0].params.find(key)->second; };
  EXPECT_EQ(value("fangshi"), "网上");
  EXPECT_EQ(value("imei"), "") << "the key is sent, with nothing for an identifier not issued yet";
  EXPECT_EQ(value("tel"), "15012345678");
}

TEST_F(MapSendTest, ASuccessfulSendTellsTheParcelNumberAndOpensTheOwnPinsBubble) {
  // The second list is shorter, so a courier's pin view is free when the own pin comes back.
  int served = 0;
  server.handle(kPlacePath, [&served](const ReceivedRequest&) {
    return testsupport::CannedReply{
        served++ == 0 ? Json::array({courier("王师傅", 39.916, 116.405), courier("李师傅", 39.914, 116.403)}).dump()
                      : Json::array({courier("赵师傅", 39.917, 116.406)}).dump()};
  });
  server.reply(kSendPath, R"({"result":"ok","date":"20150601120000","expcount":42})");
  launch();
  locateAt(39.915, 116.404);
  // Tapping locate-me and locating again sends a second place query, which gets the one-courier
  // list.
  ASSERT_TRUE(tapLocateMe());
  locateAt(39.915, 116.404);

  sendParcel("13812345678", "北京市东城区东长安街1号");

  EXPECT_EQ(topAlert()->title, "温馨提示!");
  EXPECT_EQ(topMessage(), "您的货物是Movira第42件货物");
  ASSERT_NE(ownPin(), nullptr);
  // After the reply, the own pin is the only selected annotation and its bubble holds two lines,
  // while its view's paopaoView stays null.
  EXPECT_EQ(map().selectedAnnotations(), std::vector{ownPin()});
  EXPECT_EQ(bubbleOf(*ownPin()), (std::vector<std::string>{"您的发货信息已发给周围5公里所有的", "快递员"}));
  EXPECT_EQ(map().viewForAnnotation(*ownPin())->paopaoView, nullptr);
  // The reply's date becomes the only pending key.
  EXPECT_EQ(pending(), Json::array({"20150601120000"}));
  EXPECT_TRUE(screen()->view()->userInteractionEnabled);
  letMessageClose();
  EXPECT_EQ(topAlert(), nullptr);
  EXPECT_EQ(dialog(), nullptr) << "the dialog has slid out";
}

TEST_F(MapSendTest, UntilTheReplyIsHandledTheScreenIsBusyAndAnAddressOfBlanksGoesAsTyped) {
  server.reply(kSendPath, R"({"result":"ok","date":"k1","expcount":"3"})");
  readyToSend();
  platform::LogCapture log;
  auto form = openDialog();
  ASSERT_NE(form, nullptr);
  retype(*form->phoneNumber, "13812345678");
  retype(*form->Address, "   ");
  ASSERT_TRUE(Interaction::tap(*form->okButton));

  // The reply is handled on the main thread, which has not turned since OK.
  const auto panel = std::dynamic_pointer_cast<WaitView>(screen()->view()->subviews().back());
  ASSERT_NE(panel, nullptr) << "the busy panel is up";
  // 105 + 110/2 = 160 and 229 + 110/2 = 284, the middle of a 320 x 568 screen.
  EXPECT_EQ(panel->frame, (platform::Rect{105, 229, 110, 110}));
  EXPECT_EQ(panel->reloadLable->text, "发货中。。。");
  EXPECT_TRUE(panel->activityView->isAnimating());
  // Both taps are refused while the panel is up, because the screen's view takes no touches until
  // the reply is handled.
  EXPECT_FALSE(Interaction::tap(*find("send"))) << "no second send before the first reply";
  EXPECT_FALSE(tapLocateMe());

  platform::RunLoop::main().settle();
  EXPECT_EQ(panel->superview(), nullptr);
  EXPECT_FALSE(panel->activityView->isAnimating());
  EXPECT_TRUE(screen()->view()->userInteractionEnabled);
  const auto sends = requestsTo(kSendPath);
  ASSERT_EQ(sends.size(), 1u);
  const auto site = sends[0].params.find("site");
  ASSERT_NE(site, sends[0].params.end());
  // An address of blanks passes validation and is sent unchanged, unlike the empty one in the
  // invalid cases.
  EXPECT_EQ(site->second, "   ") << "blanks are an address";
  EXPECT_EQ(topMessage(), "您的货物是Movira第3件货物");
  // The logged JSON is re-serialised with sorted keys. The byte count, though, is that of the raw
  // reply: the 42 characters of the queued text.
  EXPECT_TRUE(log.contains(R"(returnSendThings: {"date":"k1","expcount":"3","result":"ok"} (42 bytes))"));
}

TEST_F(MapSendTest, TheLogCarriesALargeReplysSizeAndOnlyItsBeginning) {
  // 5 << 20 is 5,242,880 x characters, so the reply is over five megabytes.
  const std::string reply =
      Json{{"result", "ok"}, {"date", "k1"}, {"expcount", "3"}, {"msg", "快递" + std::string(5 << 20, 'x')}}.dump();
  server.reply(kSendPath, reply);
  readyToSend();
  platform::LogCapture log;
  sendParcel("13812345678", "北京市东城区东长安街1号");
  EXPECT_EQ(topMessage(), "您的货物是Movira第3件货物");
  std::vector<std::string> lines;
  for (const auto& line : log.lines()) {
    if (line.starts_with("returnSendThings: ")) lines.push_back(line);
  }
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines[0], testing::StartsWith(R"(returnSendThings: {"date":"k1","expcount":"3","msg":"快递xxxxxxxx)"));
  // The line keeps only the start of the re-serialised reply, then an ellipsis and the full raw
  // size, and stays under 400 characters.
  EXPECT_THAT(lines[0], testing::EndsWith("xxx… (" + std::to_string(reply.size()) + " bytes)"));
  EXPECT_LT(lines[0].size(), 400u);
}

class FailedSendTest : public MapSendTest, public testing::WithParamInterface<testsupport::CannedReply> {};

TEST_P(FailedSendTest, NoUsableReplyTellsTheFailureAndNothingBecomesPending) {
  // The cases are a 404 with an empty body, JSON without result, result "err", and "OK" in
  // capitals. Only an exact "ok" counts as accepted.
  server.reply(kSendPath, GetParam());
  readyToSend();
  sendParcel("13812345678", "北京市东城区东长安街1号");
  EXPECT_EQ(topMessage(), "发货失败!");
  EXPECT_EQ(pending(), std::nullopt);
  EXPECT_TRUE(screen()->view()->userInteractionEnabled);
  // Ten seconds pass without a poll request because nothing became pending.
  platform::RunLoop::main().advance(platform::Seconds(10));
  EXPECT_TRUE(requestsTo(kPollPath).empty());
}

INSTANTIATE_TEST_SUITE_P(Replies, FailedSendTest,
                         testing::Values(testsupport::CannedReply{"", 404}, testsupport::CannedReply{"{\"a\":1}"},
                                         testsupport::CannedReply{R"({"result":"err","date":"k1"})"},
                                         testsupport::CannedReply{R"({"result":"OK","date":"k1"})"}));

TEST_F(MapSendTest, AnUnreachableServerFailsTheSend) {
  readyToSend();
  // The server URL switches after launch to an address nothing answers on, so the send reads the
  // setting when it is made.
  platform::Settings::set("MOVIRA_SERVER_URL", testsupport::unusedBaseUrl());
  sendParcel("13812345678", "北京市东城区东长安街1号");
  EXPECT_EQ(topMessage(), "发货失败!");
}

TEST_F(MapSendTest, AnAcceptedSendWithoutAKeyHasNothingToWaitFor) {
  // No date key: the count is still shown, but nothing is stored to wait for.
  server.reply(kSendPath, R"({"result":"ok","expcount":"7"})");
  readyToSend();
  sendParcel("13812345678", "北京市东城区东长安街1号");
  EXPECT_EQ(topMessage(), "您的货物是Movira第7件货物");
  EXPECT_EQ(pending(), std::nullopt);
  platform::RunLoop::main().advance(platform::Seconds(10));
  EXPECT_TRUE(requestsTo(kPollPath).empty());
}

}  // namespace
}  // namespace movira::maptest
