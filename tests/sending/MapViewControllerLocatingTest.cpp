/*
 * Drives the map screen through simulated locating: a fix places the own pin and sends the
 * position to the back end's place endpoint, whose courier list becomes courier pins with
 * call-outs. Built on the map screen fixture, it sets canned or held replies on the test server
 * and inspects which places were asked, the pins by their image, the busy panel and alerts. Cases
 * cover replies arriving late or out of order, unusable replies, locating while a run is on or
 * while another screen covers the map, a location failure, and the call-out avatar opening the
 * courier page or, without that scene, only logging.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "backend/FormBody.h"
#include "platform/foundation/Log.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "sending/MapScreenFixture.h"
#include "support/HeldReplies.h"

namespace movira::maptest {
namespace {

using Names = std::vector<std::string>;

class MapLocatingTest : public MapScreenTest {
 protected:
  // Each courier request gets the next of these replies; the last one stays.
  void courierReplies(std::vector<std::string> replies) {
    // The counter is shared through the pointer so every copy of the handler sees one count; min
    // keeps the last reply for every later request, so with two replies the third request gets the
    // second.
    auto served = std::make_shared<std::atomic<size_t>>(0);
    server.handle(kPlacePath, [replies = std::move(replies), served](const ReceivedRequest&) {
      const size_t next = (*served)++;
      return testsupport::CannedReply{replies[std::min(next, replies.size() - 1)]};
    });
  }
  std::vector<std::string> placesAsked() const {
    std::vector<std::string> places;
    for (const auto& request : requestsTo(kPlacePath)) {
      const auto place = request.params.find("place");
      // A request without a place parameter is listed as "(none)", so the list still has one entry
      // per request.
      places.push_back(place == request.params.end() ? "(none)" : place->second);
    }
    return places;
  }
};

TEST_F(MapLocatingTest, AFixPlacesTheOwnPinAndAsksForTheCouriersAroundIt) {
  courierReplies({Json::array({courier("王师傅", 39.916, 116.405), courier("李师傅", 39.914, 116.403)}).dump()});
  platform::LogCapture log;
  launch();
  EXPECT_EQ(screen()->loadViewOutlet->superview(), screen()->view());
  // The send button takes no touches until a fix has given an address.
  EXPECT_FALSE(find("send")->receivesTouches()) << "nothing to send before the address is known";

  locateAt(39.915, 116.404, "北京市东城区东长安街1号");

  // The place is two empty fields and the coordinates with six decimals, separated by semicolons,
  // which the form body encodes as %3B.
  EXPECT_EQ(bodiesTo(kPlacePath), std::vector<std::string>{"place=%3B%3B39.915000%3B116.404000"});
  EXPECT_EQ(placesAsked(), std::vector<std::string>{";;39.915000;116.404000"});
  ASSERT_NE(ownPin(), nullptr);
  EXPECT_DOUBLE_EQ(ownPin()->coordinate.latitude, 39.915);
  EXPECT_DOUBLE_EQ(ownPin()->coordinate.longitude, 116.404);
  EXPECT_EQ(courierNames(), (Names{"王师傅", "李师傅"}));
  for (const auto& pin : map().annotations()) {
    EXPECT_EQ(std::static_pointer_cast<platform::PinAnnotationView>(map().viewForAnnotation(*pin))->pinColor,
              platform::PinColor::Purple);
  }
  // The loading outlet, in the view at launch, is removed once the first fix has been handled.
  EXPECT_EQ(screen()->loadViewOutlet->superview(), nullptr);
  EXPECT_FALSE(map().showsUserLocation()) << "one position per locating run";
  EXPECT_TRUE(log.contains("start locate"));
  EXPECT_TRUE(log.contains("stop locate"));

  const auto form = openDialog();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Address->text, "北京市东城区东长安街1号");

  // A fix after the run has stopped sends no further request.
  platform::LocationSimulator::shared().deliverFix(40.0, 117.0);
  EXPECT_EQ(requestsTo(kPlacePath).size(), 1u) << "the run ended with its one position";
}

TEST_F(MapLocatingTest, EachFixReplacesEveryCourierPinAndReusedViewsShowTheirNewCourier) {
  courierReplies({Json::array({courier("王师傅", 39.916, 116.405), courier("李师傅", 39.914, 116.403)}).dump(),
                  Json::array({courier("赵师傅", 39.921, 116.411)}).dump()});
  launch();
  locateAt(39.915, 116.404);
  ASSERT_TRUE(tapLocateMe());
  locateAt(39.92, 116.41);

  // The second reply replaces both earlier couriers; selecting the one pin left checks that its
  // call-out shows the new courier.
  EXPECT_EQ(courierNames(), Names{"赵师傅"});
  EXPECT_DOUBLE_EQ(ownPin()->coordinate.latitude, 39.92);
  const auto zhao = pinsShowing("couriers.png").front();
  map().selectAnnotation(zhao, true);
  const auto callout = std::dynamic_pointer_cast<XYZPaopaoView>(
      std::static_pointer_cast<platform::ActionPaopaoView>(map().viewForAnnotation(*zhao)->calloutView())
          ->customView());
  ASSERT_NE(callout, nullptr);
  EXPECT_EQ(callout->empName->text, "赵师傅");
  EXPECT_EQ(callout->company->text, "顺丰快递");
  EXPECT_TRUE(callout->empTel->hidden);
}

TEST_F(MapLocatingTest, ACourierPinDropsAndItsCalloutShowsAvatarNameAndCompanyInTheirPlaces) {
  courierReplies({Json::array({courier("王师傅", 39.916, 116.405, "13811112222", "中通快递")}).dump()});
  launch();
  locateAt(39.915, 116.404);
  const auto wang = pinsShowing("couriers.png").front();
  const auto pinOf = [this](const platform::PointAnnotation& pin) {
    return std::static_pointer_cast<platform::PinAnnotationView>(map().viewForAnnotation(pin));
  };
  // Courier pins drop with animation; the own pin is placed without it.
  EXPECT_TRUE(pinOf(*wang)->animatesDrop);
  EXPECT_FALSE(pinOf(*ownPin())->animatesDrop);
  ASSERT_TRUE(Interaction::tap(*pinOf(*wang)));
  const auto callout = std::dynamic_pointer_cast<XYZPaopaoView>(
      std::static_pointer_cast<platform::ActionPaopaoView>(pinOf(*wang)->calloutView())->customView());
  ASSERT_NE(callout, nullptr);
  EXPECT_EQ(callout->frame.size(), (platform::Size{140, 80}));

  // In the order of adding: the picture, the three labels, the avatar.
  struct LabelLook {
    platform::Rect frame;
    std::optional<std::string> text;
    double fontSize;
    bool hidden;
  };
  // Expected frame, text, font size and hidden flag of the name, phone and company labels; the
  // phone label is present but hidden.
  const std::vector<LabelLook> labels{{{50, 10, 90, 20}, "王师傅", 20, false},
                                      {{50, 20, 90, 20}, "13811112222", 13, true},
                                      {{50, 40, 90, 20}, "中通快递", 13, false}};
  const auto& parts = callout->subviews();
  ASSERT_EQ(parts.size(), 5u);
  const auto picture = std::dynamic_pointer_cast<platform::ImageView>(parts[0]);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->frame, (platform::Rect{0, 0, 140, 80}));
  EXPECT_EQ(picture->image, "paopao.png");
  for (size_t i = 0; i < labels.size(); ++i) {
    const auto label = std::dynamic_pointer_cast<platform::Label>(parts[i + 1]);
    ASSERT_NE(label, nullptr) << i;
    EXPECT_EQ(label->frame, labels[i].frame) << i;
    EXPECT_EQ(label->text, labels[i].text) << i;
    EXPECT_EQ(label->font, platform::Font::systemFont(labels[i].fontSize)) << i;
    EXPECT_EQ(label->hidden, labels[i].hidden) << i;
  }
  const auto avatar = std::dynamic_pointer_cast<platform::Button>(parts[4]);
  ASSERT_NE(avatar, nullptr);
  EXPECT_EQ(avatar, callout->paopaoImage);
  EXPECT_EQ(avatar->frame, (platform::Rect{5, 5, 40, 50}));
  EXPECT_EQ(avatar->backgroundImageForState(platform::ControlStateNormal), "CouPic1.png");
}

TEST_F(MapLocatingTest, TheMapTakesTouchesWhileTheCouriersAreAskedAndShowsThemOnceAnswered) {
  // The place reply is held until release, so the screen can be watched while the request is
  // outstanding.
  testsupport::HeldReplies late(server);
  late.hold(kPlacePath, Json::array({courier("王师傅", 39.916, 116.405)}).dump());
  launch();
  // Not settled here, so the held request stays in flight.
  platform::LocationSimulator::shared().deliverFix(39.915, 116.404, "北京市东城区东长安街1号");
  // The address comes back on the run loop, the couriers' request goes out on a worker: both.
  ASSERT_TRUE(testsupport::HeldReplies::runUntil(
      [this] { return requestsTo(kPlacePath).size() == 1 && find("send")->userInteractionEnabled; }));

  // The back end takes its time: the own pin is placed and the send dialog opens meanwhile.
  ASSERT_NE(ownPin(), nullptr);
  EXPECT_DOUBLE_EQ(ownPin()->coordinate.latitude, 39.915);
  // No couriers before release, yet the dialog already shows the address from reverse geocoding.
  EXPECT_EQ(courierNames(), Names{});
  const auto form = openDialog();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Address->text, "北京市东城区东长安街1号");

  late.release();
  ASSERT_TRUE(platform::RunLoop::main().settle());
  EXPECT_EQ(courierNames(), Names{"王师傅"});
}

// The first position's reply comes back last: the couriers near the latest position stay.
TEST_F(MapLocatingTest, OfTwoCourierRequestsInFlightTheLatestPositionsCouriersStay) {
  // openOnce guards the promise, which may be set only once; the destructor opens the gate so a
  // handler still waiting is released even when the test stops early.
  struct Gate {
    std::promise<void> opened;
    bool open = false;
    void openOnce() {
      if (!open) opened.set_value();
      open = true;
    }
    ~Gate() { openOnce(); }
  } secondShown;
  testsupport::HeldReplies late(server);
  late.hold(kPlacePath, [firstMayAnswer = secondShown.opened.get_future().share()](const ReceivedRequest& request) {
    // Only the first position's request waits, and only until the second position's courier is
    // shown, which forces its reply to arrive last.
    const bool first = request.body == "place=%3B%3B39.915000%3B116.404000";
    if (first) firstMayAnswer.wait();
    return testsupport::CannedReply{Json::array({first ? courier("王师傅", 39.916, 116.405)
                                                       : courier("赵师傅", 39.921, 116.411)})
                                        .dump()};
  });
  launch();
  platform::LocationSimulator::shared().deliverFix(39.915, 116.404);
  ASSERT_TRUE(testsupport::HeldReplies::runUntil([this] { return requestsTo(kPlacePath).size() == 1; }));
  ASSERT_TRUE(tapLocateMe());
  platform::LocationSimulator::shared().deliverFix(39.92, 116.41);
  ASSERT_TRUE(testsupport::HeldReplies::runUntil([this] { return requestsTo(kPlacePath).size() == 2; }));

  late.release();
  // Once the second reply is shown, the gate lets the first one through; after settling, that late
  // reply must not replace the couriers or move the own pin.
  ASSERT_TRUE(testsupport::HeldReplies::runUntil([this] { return courierNames() == Names{"赵师傅"}; }));
  secondShown.openOnce();
  ASSERT_TRUE(platform::RunLoop::main().settle());
  EXPECT_EQ(courierNames(), Names{"赵师傅"});
  EXPECT_DOUBLE_EQ(ownPin()->coordinate.latitude, 39.92);
}

class CourierReplyTest : public MapLocatingTest, public testing::WithParamInterface<std::string> {};

TEST_P(CourierReplyTest, AnEmptyOrUnusableReplyLeavesNoCourierPinsButTheOwnPin) {
  // The first reply gives one courier, so the second, unusable reply must remove an existing pin
  // rather than merely add none.
  courierReplies({Json::array({courier("王师傅", 39.916, 116.405)}).dump(), GetParam()});
  launch();
  locateAt(39.915, 116.404);
  ASSERT_TRUE(tapLocateMe());
  locateAt(39.93, 116.42);
  EXPECT_EQ(courierNames(), Names{});
  ASSERT_NE(ownPin(), nullptr);
  EXPECT_DOUBLE_EQ(ownPin()->coordinate.latitude, 39.93);
  ASSERT_TRUE(tapLocateMe());
  locateAt(39.94, 116.43);
  EXPECT_EQ(placesAsked().size(), 3u) << "the next position asks again";
}

// An empty list, an empty body, an object instead of a list, text that is not JSON, and a list
// whose entries are no couriers.
INSTANTIATE_TEST_SUITE_P(Replies, CourierReplyTest,
                         testing::Values("[]", "", "{\"result\":\"err\"}", "not json at all", "[{}, 7]"));

TEST_F(MapLocatingTest, LocateMeWhileARunIsOnUsesTheLastPositionFirst) {
  courierReplies({"[]"});
  launch();
  ASSERT_TRUE(tapLocateMe());
  platform::RunLoop::main().settle();
  // Before any fix the last known position is 0,0, and it is sent at once.
  EXPECT_EQ(placesAsked(), std::vector<std::string>{";;0.000000;0.000000"});
  EXPECT_DOUBLE_EQ(ownPin()->coordinate.latitude, 0);
  const auto panel = std::dynamic_pointer_cast<WaitView>(screen()->view()->subviews().back());
  ASSERT_NE(panel, nullptr) << "the busy panel is up";
  EXPECT_EQ(panel->reloadLable->text, "努力定位中。。。");
  EXPECT_TRUE(panel->activityView->isAnimating());
  // The screen's view takes no touches while the panel is up, so the tap is refused.
  EXPECT_FALSE(tapLocateMe()) << "the screen takes no touches meanwhile";

  locateAt(39.915, 116.404);
  EXPECT_EQ(placesAsked(), (std::vector<std::string>{";;0.000000;0.000000", ";;39.915000;116.404000"}));
  // The fix ends the run: its position is asked, the panel leaves and touches come back.
  EXPECT_EQ(panel->superview(), nullptr);
  EXPECT_FALSE(panel->activityView->isAnimating());
  EXPECT_TRUE(screen()->view()->userInteractionEnabled);
}

TEST_F(MapLocatingTest, AFixWhileAnotherScreenIsOnTopWaitsForTheMapToComeBack) {
  courierReplies({"[]"});
  offerPromotionsPage();
  launch();
  // A promotion arrives while the first locating run is still on, and the person looks at it.
  platform::NotificationCenter::defaultCenter().post(kPushNotification, {{"aps", {{"alert", "双十一活动"}}}});
  // Button 1 of the push alert opens the promotions page over the map.
  topAlert()->pressButton(1);
  ASSERT_EQ(promotionPages.size(), 1u);

  locateAt(39.915, 116.404);
  // A fix while the map is covered sends nothing and places no pin yet.
  EXPECT_TRUE(requestsTo(kPlacePath).empty());
  EXPECT_EQ(ownPin(), nullptr);

  navigation().popViewControllerAnimated(true);
  platform::RunLoop::main().settle();
  // Back on the map, the held fix is handled and its position asked.
  EXPECT_EQ(placesAsked(), std::vector<std::string>{";;39.915000;116.404000"});
  ASSERT_NE(ownPin(), nullptr);
  EXPECT_TRUE(find("send")->receivesTouches());
}

TEST_F(MapLocatingTest, AFailureAsksForTheLocationServiceAndTheRunGoesOn) {
  courierReplies({"[]"});
  platform::LogCapture log;
  launch();
  ASSERT_TRUE(tapLocateMe());
  const auto panel = std::dynamic_pointer_cast<WaitView>(screen()->view()->subviews().back());
  ASSERT_NE(panel, nullptr);
  platform::LocationSimulator::shared().deliverFailure();
  ASSERT_NE(topAlert(), nullptr);
  // The failure alert has no title and a single button.
  EXPECT_EQ(topAlert()->title, std::nullopt);
  EXPECT_EQ(topMessage(), "打开定位服务");
  EXPECT_EQ(topAlert()->buttonTitleAtIndex(0), "确定");
  EXPECT_TRUE(log.contains("地图定位失败！"));
  topAlert()->pressButton(0);
  // The failure does not end the run: the panel and the touch block stay until a fix arrives.
  EXPECT_EQ(panel->superview(), screen()->view()) << "the wait goes on after the failure";
  EXPECT_FALSE(screen()->view()->userInteractionEnabled);
  // The couriers' request of the failed locate has been answered before the next locate asks.
  ASSERT_TRUE(platform::RunLoop::main().settle());

  locateAt(39.915, 116.404);
  // The first entry is the 0,0 position sent when this run began.
  EXPECT_EQ(placesAsked(), (std::vector<std::string>{";;0.000000;0.000000", ";;39.915000;116.404000"}));
  EXPECT_EQ(panel->superview(), nullptr);
  EXPECT_TRUE(screen()->view()->userInteractionEnabled);
}

TEST_F(MapLocatingTest, TheAvatarOfACalloutOpensTheCourierPageWithThatCourier) {
  courierReplies({Json::array({courier("王师傅", 39.916, 116.405, "13811112222", "中通快递")}).dump()});
  launch();
  locateAt(39.915, 116.404);
  const auto wang = pinsShowing("couriers.png").front();
  ASSERT_TRUE(Interaction::tap(*map().viewForAnnotation(*wang)));
  ASSERT_TRUE(Interaction::tap(*find("paopaoImage")));

  ASSERT_EQ(courierPages.size(), 1u);
  EXPECT_EQ(navigation().topViewController(), courierPages.front());
  // Handed in the order courierTel, courCompany, courName, each as Text.
  const std::vector<std::pair<std::string, Text>> handed{
      {"courierTel", "13811112222"}, {"courCompany", "中通快递"}, {"courName", "王师傅"}};
  EXPECT_EQ(courierPages.front()->handed, handed);
}

TEST_F(MapLocatingTest, WithoutTheCourierPageTheAvatarOnlyWritesToTheLog) {
  courierReplies({Json::array({courier("王师傅", 39.916, 116.405)}).dump()});
  // A storyboard with the map scene inside its navigation scene but no courier page.
  auto bare = std::make_shared<platform::Storyboard>();
  board = bare;
  registerMapScene(*board);
  board->registerNavigationScene(kMainNavigationScene, kMapScene);
  board->setInitialScene(kMainNavigationScene);
  platform::LogCapture log;
  launch();
  locateAt(39.915, 116.404);
  ASSERT_TRUE(Interaction::tap(*map().viewForAnnotation(*pinsShowing("couriers.png").front())));
  ASSERT_TRUE(Interaction::tap(*find("paopaoImage")));
  // The segue fails, so the map stays on top and a log line reports it.
  EXPECT_EQ(navigation().topViewController(), screen());
  EXPECT_TRUE(
      log.contains("segue PushScan not performed: Storyboard doesn't contain a view controller with "
                   "identifier 'ScanCourierViewController'"));
}

}  // namespace
}  // namespace movira::maptest
