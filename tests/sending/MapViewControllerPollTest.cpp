/*
 * Drives the map screen's order poll against a scripted back end on a manual clock. The fixture
 * numbers each send's key, answers each poll by what the test has marked accepted or unanswered,
 * and reads back both the keys the app asked for and the keys it keeps in user defaults. Tests set
 * up accepted or pending keys first, then start the screen, then move the clock, so that launch
 * sees the stored keys. The expected rhythm is a first pass five seconds after a send or a start,
 * then one every five seconds, paused while an acceptance alert or another screen is up.
 */
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/UserDefaults.h"
#include "platform/services/Telephony.h"
#include "sending/MapScreenFixture.h"
#include "support/HeldReplies.h"

namespace movira::maptest {
namespace {

using platform::RunLoop;
using platform::Seconds;
using Texts = std::vector<std::string>;

constexpr const char* kPhone = "13812345678";
constexpr const char* kAccepted = "快递员王师傅已接单，他的电话是13912345678;请保持电话畅通";

// The back end of the poll: each send gets the next key, and a key answers "ok" with its
// message once a courier has accepted it.
class MapPollTest : public MapScreenTest {
 protected:
  void SetUp() override {
    MapScreenTest::SetUp();
    // An empty place list means no courier pins come up, so only the poll's traffic matters here.
    server.reply(kPlacePath, "[]");
    server.handle(kSendPath, [this](const ReceivedRequest&) {
      std::lock_guard lock(mutex_);
      // Keys run k1, k2, ... in send order under the mutex, so the first send gets k1 and a reply
      // whose expcount is 1.
      const std::string key = "k" + std::to_string(++sends_);
      return testsupport::CannedReply{Json{{"result", "ok"}, {"date", key}, {"expcount", sends_}}.dump()};
    });
    server.handle(kPollPath, [this](const ReceivedRequest& request) { return pollReply(request); });
  }

  // Decides one key's answer. An unanswered key gets an empty 500 reply, a key never accepted gets
  // result no, and an accepted one gets result ok. The msg field is added only when a message was
  // given, so accept with nullopt yields an ok reply with no msg.
  testsupport::CannedReply pollReply(const ReceivedRequest& request) {
    // The same lock guards the send handler and the helpers below, since server handlers and the
    // test body all touch these maps.
    std::lock_guard lock(mutex_);
    const std::string key = request.params.find("date")->second;
    if (unanswered_.contains(key)) return testsupport::CannedReply{"", 500};
    const auto found = accepted_.find(key);
    if (found == accepted_.end()) return testsupport::CannedReply{R"({"result":"no"})"};
    Json reply{{"result", "ok"}};
    if (found->second) reply["msg"] = *found->second;
    return testsupport::CannedReply{reply.dump()};
  }

  // Lets time pass on the manual clock, with a back end that answers at once.
  static void passTime(Seconds by) { RunLoop::main().advanceSettling(by); }

  // The default message has the courier's eleven-digit number after the phone phrase, followed by
  // a semicolon and more text. Passing nullopt makes the reply leave msg out.
  void accept(const std::string& key, std::optional<std::string> msg = kAccepted) {
    std::lock_guard lock(mutex_);
    accepted_[key] = std::move(msg);
  }
  // The back end gives no reply for the key, or answers for it again.
  void leaveUnanswered(const std::string& key, bool unanswered = true) {
    std::lock_guard lock(mutex_);
    if (unanswered) {
      unanswered_.insert(key);
    } else {
      unanswered_.erase(key);
    }
  }
  // Keys that an earlier run of the app left waiting.
  static void leftPending(const Texts& keys) {
    // Stores the phone and the key list where the app keeps them, so this must run before start
    // for launch to pick the keys up.
    platform::UserDefaults::standard().setObjectForKey(kPhone, "userTel");
    platform::UserDefaults::standard().setObjectForKey(Json(keys), "DateString");
  }
  void start() {
    launch();
    locateAt(39.915, 116.404);
  }
  void sendOne(const std::string& phone = kPhone) {
    sendParcel(phone, "北京市东城区东长安街1号");
    // Waits for the post-send message to close, which the tests count as two seconds of clock.
    // That leaves three seconds before the first pass.
    letMessageClose();
  }
  // The keys asked for since the last look, in order.
  Texts keysAsked() {
    // This consumes the log. seen_ moves to the end of the poll log, so a second call with no new
    // polls returns an empty list. Calling it just to throw traffic away is how a test resets the
    // cursor.
    Texts keys;
    const auto polls = requestsTo(kPollPath);
    for (size_t i = seen_; i < polls.size(); ++i) keys.push_back(polls[i].params.find("date")->second);
    seen_ = polls.size();
    return keys;
  }
  static Texts stored() {
    Texts keys;
    // A missing DateString entry reads the same as an empty list.
    if (const auto list = platform::UserDefaults::standard().objectForKey("DateString")) {
      for (const auto& key : *list) keys.push_back(key.get<std::string>());
    }
    return keys;
  }
  static std::vector<std::string> alertMessages() {
    std::vector<std::string> messages;
    // An alert without a message adds an empty string, so positions still line up with the visible
    // alerts.
    for (const auto& alert : platform::AlertView::visibleAlerts()) messages.push_back(alert->message.value_or(""));
    return messages;
  }

 private:
  std::mutex mutex_;
  int sends_ = 0;
  // Maps each key to the message its acceptance carries. Being in the map, not the value, is what
  // marks a key accepted.
  std::map<std::string, std::optional<std::string>> accepted_;
  // Keys whose polls get a 500. This is checked before accepted_, so a key here gets no acceptance
  // even when it is marked accepted.
  std::set<std::string> unanswered_;
  // The number of poll requests already returned by keysAsked.
  size_t seen_ = 0;
};

TEST_F(MapPollTest, TheFirstPassComesFiveSecondsAfterASendAndThenEveryFiveSeconds) {
  start();
  sendParcel(kPhone, "北京市东城区东长安街1号");
  // 4.9 seconds bring nothing and the next tenth brings the first pass. Five seconds later the
  // still-pending k1 is asked once more.
  passTime(Seconds(4.9));
  EXPECT_EQ(keysAsked(), Texts{});
  passTime(Seconds(0.1));
  EXPECT_EQ(keysAsked(), Texts{"k1"});
  // The poll is form-encoded, with the stored phone as tel and the key as date.
  EXPECT_EQ(bodiesTo(kPollPath).back(), "tel=13812345678&date=k1");
  passTime(Seconds(5));
  EXPECT_EQ(keysAsked(), Texts{"k1"});
}

TEST_F(MapPollTest, ASendDuringARunningPollMakesOnePassAtOnceAndKeepsTheSchedule) {
  start();
  sendOne();  // the poll runs from here; the message has closed 2 seconds later
  // At two seconds into the wait, a second send asks for both keys at once. The next pass still
  // falls on the five-second mark: 2 + 2.9 seconds bring nothing, and 2 + 3 bring k1 and k2 again.
  sendParcel("15012345678", "北京市东城区东长安街1号");
  EXPECT_EQ(keysAsked(), (Texts{"k1", "k2"}));
  // The first poll request of the test comes from that immediate pass, and it already uses the
  // second number.
  EXPECT_EQ(requestsTo(kPollPath).front().params.find("tel")->second, "15012345678")
      << "every key is asked for under the current number";
  passTime(Seconds(2.9));
  EXPECT_EQ(keysAsked(), Texts{});
  passTime(Seconds(0.1));
  EXPECT_EQ(keysAsked(), (Texts{"k1", "k2"}));
}

TEST_F(MapPollTest, ASendAfterAnAcceptanceStartsANewPoll) {
  start();
  sendOne();
  accept("k1");
  // Two seconds went to sendOne, so three more reach the five-second pass that meets the
  // acceptance.
  passTime(Seconds(3));
  EXPECT_EQ(keysAsked(), Texts{"k1"});
  // Cancelling the alert leaves no pending key, so the poll stays off until the next send.
  topAlert()->pressButton(0);
  sendOne();
  EXPECT_EQ(keysAsked(), Texts{}) << "no poll ran, so none is brought forward";
  // The new poll keeps the same rhythm: 2 seconds in sendOne plus 3 reach its first pass, which
  // asks for k2.
  passTime(Seconds(3));
  EXPECT_EQ(keysAsked(), Texts{"k2"});
}

TEST_F(MapPollTest, TwoAcceptancesInOnePassShowTwoAlertsAndStopThePoll) {
  accept("k1");
  accept("k2", "快递员李师傅已接单，他的电话是13700001111;谢谢");
  leftPending({"k1", "k2"});
  start();
  // Both stored keys are asked in the first pass. Each acceptance gets its own alert, its message
  // cut at the semicolon and ended with an exclamation mark, and the stored list empties.
  passTime(Seconds(5));
  EXPECT_EQ(keysAsked(), (Texts{"k1", "k2"}));
  EXPECT_EQ(alertMessages(),
            (Texts{"快递员王师傅已接单，他的电话是13912345678!", "快递员李师傅已接单，他的电话是13700001111!"}));
  EXPECT_EQ(topAlert()->title, "温馨提示");
  EXPECT_EQ(topAlert()->buttonTitleAtIndex(0), "取消");
  EXPECT_EQ(topAlert()->buttonTitleAtIndex(1), "点击拨打电话");
  EXPECT_EQ(stored(), Texts{});
  // Once orders are accepted, the own pin's title changes and no annotation is left selected.
  ASSERT_NE(ownPin(), nullptr);
  EXPECT_EQ(ownPin()->title, "请等待快递人员");
  EXPECT_EQ(ownPin()->subtitle, "");
  EXPECT_TRUE(map().selectedAnnotations().empty());

  // Both alerts have to be dismissed. With no key left, the poll stays off.
  topAlert()->pressButton(0);
  topAlert()->pressButton(0);
  passTime(Seconds(20));
  EXPECT_EQ(keysAsked(), Texts{}) << "nothing left to ask for";
}

TEST_F(MapPollTest, AnAcceptedKeyAmongThreeStillLetsThePassAskForTheOthers) {
  accept("k1");
  leftPending({"k1", "k2", "k3"});
  start();
  passTime(Seconds(5));
  EXPECT_EQ(keysAsked(), (Texts{"k1", "k2", "k3"}));
  // Only the accepted key leaves storage; k2 and k3 stay pending, in their order.
  EXPECT_EQ(stored(), (Texts{"k2", "k3"}));
  // While the alert is up no pass runs, even across four five-second periods.
  passTime(Seconds(20));
  EXPECT_EQ(keysAsked(), Texts{}) << "the poll waits for the answer to the alert";

  // Button 0 places no call. It restarts the poll, whose first pass is again five seconds away.
  topAlert()->pressButton(0);
  EXPECT_TRUE(platform::Telephony::shared().calls().empty());
  passTime(Seconds(4.9));
  EXPECT_EQ(keysAsked(), Texts{});
  passTime(Seconds(0.1));
  EXPECT_EQ(keysAsked(), (Texts{"k2", "k3"}));
}

TEST_F(MapPollTest, PendingKeysOutliveARestartOfTheApp) {
  start();
  sendOne();
  sendOne();
  // Closing the app keeps the two stored keys. The thirty seconds and the discarded keysAsked make
  // sure only polls from the restarted screen are counted.
  closeApp();
  passTime(Seconds(30));
  keysAsked();

  accept("k2");
  start();
  passTime(Seconds(5));
  EXPECT_EQ(keysAsked(), (Texts{"k1", "k2"}));
  // After the restart both keys are asked, and only the accepted k2 is dropped.
  EXPECT_EQ(stored(), Texts{"k1"});
}

TEST_F(MapPollTest, AnotherScreenOnTopStopsThePollAndItsReturnStartsItAnew) {
  leftPending({"k1"});
  server.reply(kPlacePath, Json::array({courier("王师傅", 39.916, 116.405)}).dump());
  start();
  // Three seconds fall short of the first pass, so no poll has gone out when the courier bubble
  // opens another screen.
  passTime(Seconds(3));
  ASSERT_TRUE(Interaction::tap(*map().viewForAnnotation(*pinsShowing("couriers.png").front())));
  ASSERT_TRUE(Interaction::tap(*find("paopaoImage")));
  // With that screen on top, twenty seconds bring no pass. Popping back starts a fresh five-second
  // wait rather than resuming the old one.
  passTime(Seconds(20));
  EXPECT_EQ(keysAsked(), Texts{});
  navigation().popViewControllerAnimated(true);
  passTime(Seconds(4.9));
  EXPECT_EQ(keysAsked(), Texts{});
  passTime(Seconds(0.1));
  EXPECT_EQ(keysAsked(), Texts{"k1"});
}

TEST_F(MapPollTest, AKeyWithoutAReplyStaysPendingAndIsAskedAgainInTheNextPass) {
  leaveUnanswered("k1");
  leftPending({"k1"});
  start();
  // The 500 replies leave k1 stored and show no alert, while the passes at 5 and 10 seconds each
  // ask for it.
  passTime(Seconds(10));
  EXPECT_EQ(keysAsked(), (Texts{"k1", "k1"}));
  EXPECT_EQ(stored(), Texts{"k1"});
  EXPECT_EQ(topAlert(), nullptr);

  // Once the key answers again and is accepted, the next pass shows its message and empties
  // storage.
  leaveUnanswered("k1", false);
  accept("k1");
  passTime(Seconds(5));
  EXPECT_EQ(keysAsked(), Texts{"k1"});
  EXPECT_EQ(topMessage(), "快递员王师傅已接单，他的电话是13912345678!");
  EXPECT_EQ(stored(), Texts{});
}

TEST_F(MapPollTest, AfterAnAcceptanceTheMapShownAgainAsksForTheOtherKeysWithoutAnAnswer) {
  accept("k1");
  leftPending({"k1", "k2"});
  start();
  passTime(Seconds(5));
  EXPECT_EQ(keysAsked(), (Texts{"k1", "k2"}));
  // The alert for k1 is still up, so the poll is paused.
  passTime(Seconds(20));
  EXPECT_EQ(keysAsked(), Texts{});

  // Another screen comes and goes while the acceptance alert is still up.
  navigation().pushViewController(std::make_shared<DestinationStandIn>(), true);
  // Showing the map again restarts the poll even though the alert is unanswered. The new pass asks
  // only for k2 and adds no second alert for k1.
  passTime(Seconds(1));
  navigation().popViewControllerAnimated(true);
  passTime(Seconds(4.9));
  EXPECT_EQ(keysAsked(), Texts{});
  passTime(Seconds(0.1));
  EXPECT_EQ(keysAsked(), Texts{"k2"});
  EXPECT_EQ(alertMessages(), Texts{"快递员王师傅已接单，他的电话是13912345678!"});
}

TEST_F(MapPollTest, APassAnsweredLateLeavesTheMainLoopTurningAndNoOtherPassStartsMeanwhile) {
  testsupport::HeldReplies late(server);
  // Poll replies are held until release, so the pass waits on its first reply.
  late.hold(kPollPath, [this](const ReceivedRequest& request) { return pollReply(request); });
  accept("k1");
  leftPending({"k1", "k2"});
  start();
  // Unlike passTime, advance does not wait for replies to settle, so the clock reaches the first
  // pass while its reply is still held.
  RunLoop::main().advance(Seconds(5));
  ASSERT_TRUE(testsupport::HeldReplies::runUntil([this] { return requestsTo(kPollPath).size() == 1; }));

  // The back end takes its time; the screen still answers and the clock runs on.
  EXPECT_NE(openDialog(), nullptr);
  // Twelve more seconds span two more five-second marks, yet no second pass starts while the first
  // is unanswered.
  RunLoop::main().advance(Seconds(12));
  EXPECT_EQ(topAlert(), nullptr) << "no acceptance before its reply";
  EXPECT_EQ(stored(), (Texts{"k1", "k2"}));

  late.release();
  // After release the single pass completes: both keys are asked once, k1's alert is shown and
  // only k2 is kept.
  ASSERT_TRUE(RunLoop::main().settle());
  EXPECT_EQ(keysAsked(), (Texts{"k1", "k2"})) << "one pass, each key once";
  EXPECT_EQ(alertMessages(), Texts{"快递员王师傅已接单，他的电话是13912345678!"});
  EXPECT_EQ(stored(), Texts{"k2"});
  passTime(Seconds(20));
  EXPECT_EQ(keysAsked(), Texts{}) << "the poll waits for the answer to the alert";
}

TEST_F(MapPollTest, AScreenThatHasGoneReceivesNoLateAcceptance) {
  testsupport::HeldReplies late(server);
  late.hold(kPollPath, [this](const ReceivedRequest& request) { return pollReply(request); });
  accept("k1");
  leftPending({"k1"});
  start();
  RunLoop::main().advance(Seconds(5));
  ASSERT_TRUE(testsupport::HeldReplies::runUntil([this] { return requestsTo(kPollPath).size() == 1; }));
  // The weak pointer shows whether the screen is really freed once the window lets go of it.
  const std::weak_ptr<MapViewController> gone = screen();
  // Dropping the root and the window frees the screen while its poll reply is still held.
  window->setRootViewController(nullptr);
  window.reset();
  ASSERT_TRUE(gone.expired());

  // The late reply finds no screen, so no alert appears and k1 stays stored.
  late.release();
  ASSERT_TRUE(RunLoop::main().settle());
  EXPECT_EQ(topAlert(), nullptr);
  EXPECT_EQ(stored(), Texts{"k1"}) << "the key stays for the next start";
}

// Runs the acceptance flow once for each alert button index, 0 and 1.
class AlertButtonTest : public MapPollTest, public testing::WithParamInterface<int> {};

TEST_P(AlertButtonTest, EitherButtonStartsThePollAgainWhileKeysRemain) {
  accept("k1");
  leftPending({"k1", "k2"});
  start();
  passTime(Seconds(5));
  keysAsked();
  topAlert()->pressButton(GetParam());
  passTime(Seconds(5));
  EXPECT_EQ(keysAsked(), Texts{"k2"});
  // Only button 1 dials, and it dials the number taken from the acceptance message.
  EXPECT_EQ(platform::Telephony::shared().calls(), GetParam() == 1 ? Texts{"13912345678"} : Texts{});
}

INSTANTIATE_TEST_SUITE_P(Buttons, AlertButtonTest, testing::Values(0, 1));

// One acceptance case: the message the back end sends (nullopt leaves it out), the alert text
// expected, and the numbers expected to be dialled after button 1.
struct Acceptance {
  std::optional<std::string> msg;
  std::string shown;
  Texts calls;
};

class AcceptanceMessageTest : public MapPollTest, public testing::WithParamInterface<Acceptance> {};

TEST_P(AcceptanceMessageTest, TheAlertShowsTheCourierWordsAndCallsOnlyAWholeNumber) {
  accept("k1", GetParam().msg);
  leftPending({"k1"});
  start();
  passTime(Seconds(5));
  EXPECT_EQ(topMessage(), GetParam().shown);
  topAlert()->pressButton(1);
  EXPECT_EQ(platform::Telephony::shared().calls(), GetParam().calls);
}

// In these cases the alert text is the message up to its first semicolon, with an exclamation mark
// added. A call is made only for eleven digits right after the phone phrase, with no space, before
// any semicolon. A missing message shows just the exclamation mark.
INSTANTIATE_TEST_SUITE_P(
    Messages, AcceptanceMessageTest,
    testing::Values(Acceptance{kAccepted, "快递员王师傅已接单，他的电话是13912345678!", {"13912345678"}},
                    Acceptance{"他的电话是13912345678，马上到", "他的电话是13912345678，马上到!", {"13912345678"}},
                    Acceptance{"快递员已接单;他的电话是13912345678", "快递员已接单!", {}},
                    Acceptance{"他的电话是1391234;", "他的电话是1391234!", {}},
                    Acceptance{"他的电话是 13912345678", "他的电话是 13912345678!", {}},
                    Acceptance{std::nullopt, "!", {}}));

}  // namespace
}  // namespace movira::maptest
