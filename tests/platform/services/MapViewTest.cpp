/*
 * Tests MapView's delegate callbacks, user-location runs, paused delivery, annotation views and
 * their reuse, callouts and the projection of coordinates. JournalDelegate writes each callback as
 * a short string, and tests compare what take() returns after each step. Its onUpdate and viewFor
 * hooks let a test act inside a callback. The fixture resets the shared LocationSimulator and
 * gives each test a fresh 320x504 map with the journal delegate. fix() delivers positions through
 * the simulator to every map that is locating.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/services/LocationSimulator.h"
#include "platform/services/MapView.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Label.h"

namespace platform {
namespace {

// Writes every callback into a journal; can act inside the callbacks as a screen does.
class JournalDelegate : public MapViewDelegate {
 public:
  void mapViewWillStartLocatingUser(MapView&) override { journal.push_back("start"); }
  void mapViewDidStopLocatingUser(MapView&) override { journal.push_back("stop"); }
  // Coordinates are cut to whole degrees, so fix(30.7, 120.2) is written as "update 30,120".
  void didUpdateUserLocation(MapView& map, const UserLocation& user) override {
    const auto& c = user.location.coordinate;
    journal.push_back("update " + std::to_string(static_cast<int>(c.latitude)) + "," +
                      std::to_string(static_cast<int>(c.longitude)));
    if (onUpdate) onUpdate(map);
  }
  void didFailToLocateUserWithError(MapView&, const std::string&) override { journal.push_back("fail"); }
  std::shared_ptr<AnnotationView> mapViewViewForAnnotation(
      MapView&, const std::shared_ptr<PointAnnotation>& annotation) override {
    journal.push_back("view for " + annotation->title.value_or("?"));
    // With no viewFor hook it returns nullptr, and the map then builds its own view; the binding
    // test shows this is a red pin.
    return viewFor ? viewFor(annotation) : nullptr;
  }

  // Swapping empties the journal, so each comparison sees only the callbacks since the last take.
  std::vector<std::string> take() {
    std::vector<std::string> taken;
    taken.swap(journal);
    return taken;
  }

  std::vector<std::string> journal;
  std::function<void(MapView&)> onUpdate;
  std::function<std::shared_ptr<AnnotationView>(const std::shared_ptr<PointAnnotation>&)> viewFor;
};

using Journal = std::vector<std::string>;

class MapViewTest : public testing::Test {
 protected:
  void SetUp() override {
    LocationSimulator::shared().reset();
    map->delegate = delegate;
  }
  void TearDown() override { LocationSimulator::shared().reset(); }

  // Each call makes a new annotation, so two pins with the same title are still different objects
  // on the map.
  static std::shared_ptr<PointAnnotation> pin(const std::string& title, Coordinate at = {39.9, 116.4}) {
    auto annotation = std::make_shared<PointAnnotation>();
    annotation->title = title;
    annotation->coordinate = at;
    return annotation;
  }

  static void fix(double latitude, double longitude) { LocationSimulator::shared().deliverFix(latitude, longitude); }

  // In the projection test the middle of this 320x504 frame is (160, 252).
  std::shared_ptr<MapView> map = std::make_shared<MapView>(Rect{0, 0, 320, 504});
  std::shared_ptr<JournalDelegate> delegate = std::make_shared<JournalDelegate>();
};

TEST_F(MapViewTest, SwitchingTheUserLocationReportsAtOnceInsideTheCall) {
  map->setShowsUserLocation(true);
  EXPECT_EQ(delegate->take(), Journal{"start"});
  // Turning on a map that is already on reports nothing, and the same holds for turning off one
  // that is off.
  map->setShowsUserLocation(true);
  EXPECT_EQ(delegate->take(), Journal{});
  map->setShowsUserLocation(false);
  EXPECT_EQ(delegate->take(), Journal{"stop"});
  map->setShowsUserLocation(false);
  EXPECT_EQ(delegate->take(), Journal{});
}

TEST_F(MapViewTest, ChangingTheTrackingModeSwitchesTheUserLocationOffAndOn) {
  map->setUserTrackingMode(UserTrackingMode::Follow);
  EXPECT_EQ(delegate->take(), Journal{"start"});
  EXPECT_TRUE(map->showsUserLocation());
  map->setUserTrackingMode(UserTrackingMode::Follow);
  EXPECT_EQ(delegate->take(), Journal{});
  // Changing the mode while locating ends the run and starts a new one, so the journal gets stop
  // then start.
  map->setUserTrackingMode(UserTrackingMode::None);
  EXPECT_EQ(delegate->take(), (Journal{"stop", "start"}));
}

TEST_F(MapViewTest, EveryPositionWhileOnReachesTheDelegateAndFailuresDoNotEndTheRun) {
  fix(1, 1);
  map->setShowsUserLocation(true);
  delegate->take();
  fix(30, 120);
  // A failure is reported as "fail", but the run goes on and the next fix is reported again.
  LocationSimulator::shared().deliverFailure();
  fix(31, 121);
  EXPECT_EQ(delegate->take(), (Journal{"update 30,120", "fail", "update 31,121"}));
  EXPECT_TRUE(LocationSimulator::shared().isLocationInUse());
  map->setShowsUserLocation(false);
  // This fix comes after the run ended, so it is not reported and userLocation keeps latitude 31.
  fix(32, 122);
  EXPECT_EQ(delegate->take(), Journal{"stop"});
  EXPECT_FALSE(LocationSimulator::shared().isLocationInUse());
  EXPECT_DOUBLE_EQ(map->userLocation()->location.coordinate.latitude, 31);
}

TEST_F(MapViewTest, SwitchingOffInsideAnUpdateStopsBeforeTheUpdateReturnsAndEndsTheRun) {
  // Switching off inside the first update must report "stop" before the update returns, and the
  // fix of 31,121 must then not be reported.
  delegate->onUpdate = [this](MapView& m) {
    m.setShowsUserLocation(false);
    delegate->journal.push_back("update returns");
  };
  map->setShowsUserLocation(true);
  fix(30, 120);
  fix(31, 121);
  EXPECT_EQ(delegate->take(), (Journal{"start", "update 30,120", "stop", "update returns"}));
}

TEST_F(MapViewTest, NothingReachesAClearedOrGoneDelegate) {
  map->setShowsUserLocation(true);
  // With the delegate cleared the run still goes on, but none of the fix, failure, stop or
  // annotation view may reach the old delegate.
  map->delegate.reset();
  fix(30, 120);
  LocationSimulator::shared().deliverFailure();
  map->setShowsUserLocation(false);
  map->addAnnotation(pin("own"));
  EXPECT_EQ(delegate->take(), Journal{"start"});

  map->delegate = delegate;
  map->setShowsUserLocation(true);
  // The weak pointer expires on reset, which proves the map's delegate field does not keep the
  // delegate alive.
  std::weak_ptr<JournalDelegate> gone = delegate;
  delegate.reset();
  ASSERT_TRUE(gone.expired());
  fix(31, 121);  // must not reach a destroyed delegate
  map->setShowsUserLocation(false);
  // With no delegate, the map still records the position it received.
  EXPECT_DOUBLE_EQ(map->userLocation()->location.coordinate.latitude, 31);
}

TEST_F(MapViewTest, APausedMapReportsTheLastPositionThatCameMeanwhileOnceItIsBack) {
  map->setShowsUserLocation(true);
  delegate->take();
  // While paused, positions and failures are held instead of reported, and only the latest
  // position is kept.
  map->viewWillDisappear();
  fix(30, 120);
  fix(31, 121);
  LocationSimulator::shared().deliverFailure();
  EXPECT_EQ(delegate->take(), Journal{});
  map->viewWillAppear();
  // viewWillAppear reports nothing itself; the held position comes one run loop turn later,
  // without the failure and only once.
  EXPECT_EQ(delegate->take(), Journal{}) << "reported on the next turn, after the screen is back";
  RunLoop::main().runUntilIdle();
  EXPECT_EQ(delegate->take(), Journal{"update 31,121"});
  RunLoop::main().runUntilIdle();
  EXPECT_EQ(delegate->take(), Journal{});
}

TEST_F(MapViewTest, APositionHeldWhilePausedIsDroppedWhenTheRunEnds) {
  map->setShowsUserLocation(true);
  map->viewWillDisappear();
  fix(30, 120);
  // Ending the run while paused drops the held fix of 30,120, so it is never reported after the
  // map comes back.
  map->setShowsUserLocation(false);
  map->viewWillAppear();
  RunLoop::main().runUntilIdle();
  EXPECT_EQ(delegate->take(), (Journal{"start", "stop"}));
}

TEST_F(MapViewTest, TheDelegateGivesTheViewOfEachAddedAnnotationAndTheMapBindsIt) {
  // This view is built with no annotation, and the map is expected to bind it to the annotation it
  // is returned for.
  auto own = PinAnnotationView::initWithAnnotationReuseIdentifier(nullptr, "pins");
  delegate->viewFor = [&](const std::shared_ptr<PointAnnotation>& a) {
    return a->title == "own" ? std::static_pointer_cast<AnnotationView>(own) : nullptr;
  };
  auto mine = pin("own");
  auto other = pin("other");
  map->addAnnotations({mine, other});
  // Adding an annotation that is already on the map asks for no view and adds no second entry.
  map->addAnnotation(mine);
  EXPECT_EQ(delegate->take(), (Journal{"view for own", "view for other"}));
  EXPECT_EQ(map->viewForAnnotation(*mine), own);
  EXPECT_EQ(own->annotation, mine);
  const auto fallback = std::dynamic_pointer_cast<PinAnnotationView>(map->viewForAnnotation(*other));
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(fallback->pinColor, PinColor::Red);
  EXPECT_EQ(map->annotations().size(), 2u);
}

TEST_F(MapViewTest, ViewsOfRemovedAnnotationsAreHandedOutAgainByIdentifierOldestFirst) {
  std::vector<std::shared_ptr<PinAnnotationView>> made;
  delegate->viewFor = [&](const std::shared_ptr<PointAnnotation>& a) {
    made.push_back(PinAnnotationView::initWithAnnotationReuseIdentifier(a, "pins"));
    return made.back();
  };
  auto first = pin("first");
  auto second = pin("second");
  map->addAnnotations({first, second});
  // Views of annotations still on the map are not in the reuse queue.
  EXPECT_EQ(map->dequeueReusableAnnotationViewWithIdentifier("pins"), nullptr);
  // They are removed second first, so made[1] is queued before made[0] and is handed out first.
  // Removing first again changes nothing.
  map->removeAnnotations({second, first});
  map->removeAnnotation(first);
  EXPECT_TRUE(map->annotations().empty());
  // A removed annotation's view is detached from the map and unbound from its annotation.
  EXPECT_EQ(made[1]->superview(), nullptr);
  EXPECT_EQ(made[1]->annotation, nullptr);
  EXPECT_EQ(map->dequeueReusableAnnotationViewWithIdentifier("other"), nullptr);
  EXPECT_EQ(map->dequeueReusableAnnotationViewWithIdentifier("pins"), made[1]);
  EXPECT_EQ(map->dequeueReusableAnnotationViewWithIdentifier("pins"), made[0]);
  EXPECT_EQ(map->dequeueReusableAnnotationViewWithIdentifier("pins"), nullptr);
}

// Counts the pins that whole-map layouts place.
class CountingMapView : public MapView {
 public:
  using MapView::MapView;
  // Each whole-map layout adds the current pin count. If every single add laid out the map, n adds
  // would cost 1 + 2 + ... + n.
  void layoutSubviews() override {
    pinsLaidOut += annotations().size();
    MapView::layoutSubviews();
  }
  size_t pinsLaidOut = 0;
};

TEST_F(MapViewTest, AddingPinsCostsWorkInProportionToTheirNumber) {
  // The work of adding n pins one at a time and n more as a list, and the pin views built.
  const auto workFor = [this](int n) {
    auto counted = std::make_shared<CountingMapView>(Rect{0, 0, 320, 504});
    counted->delegate = delegate;
    delegate->take();
    std::vector<std::shared_ptr<PointAnnotation>> list;
    for (int i = 0; i < 2 * n; ++i) {
      auto annotation = pin(std::to_string(i), {39.9 + i * 1e-5, 116.4 - i * 1e-5});
      if (i < n) {
        counted->addAnnotation(annotation);
      } else {
        list.push_back(annotation);
      }
    }
    counted->addAnnotations(list);
    for (const auto& annotation : counted->annotations()) {
      const auto view = counted->viewForAnnotation(*annotation);
      const Point foot{view->frame.x + view->frame.width / 2, view->frame.maxY()};
      EXPECT_EQ(foot, counted->convertCoordinate(annotation->coordinate)) << "pin " << *annotation->title;
    }
    return std::pair{counted->pinsLaidOut, delegate->take().size()};
  };
  const auto [work, built] = workFor(200);
  const auto [workTwice, builtTwice] = workFor(400);
  EXPECT_EQ(built, 400u);
  EXPECT_EQ(builtTwice, 800u);
  // With layout per add, 200 pins cost about 20100 and 400 about 80200, which is far above 2 *
  // work + 2.
  EXPECT_LE(workTwice, 2 * work + 2) << "twice the pins must not cost four times the work";
}

// Returns "" when the callout has no Label with the identifier "calloutTitle" or the label has no
// text.
std::string calloutTitle(const AnnotationView& view) {
  const auto label = std::dynamic_pointer_cast<Label>(view.calloutView()->findByIdentifier("calloutTitle"));
  return label ? label->text.value_or("") : "";
}

TEST_F(MapViewTest, TheSelectedAnnotationShowsItsBubbleOrItsOwnCallout) {
  auto plain = pin("您的发货信息已发给周围5公里所有的");
  plain->subtitle = "快递员";
  auto custom = pin("custom", {39.95, 116.45});
  auto untitled = std::make_shared<PointAnnotation>();
  auto customView = PinAnnotationView::initWithAnnotationReuseIdentifier(custom, "pins");
  auto paopao = std::make_shared<View>(Rect{0, 0, 140, 80});
  // Giving the view a paopaoView replaces the default bubble with this custom content when the
  // view is selected.
  customView->paopaoView = ActionPaopaoView::initWithCustomView(paopao);
  delegate->viewFor = [&](const std::shared_ptr<PointAnnotation>& a) {
    return a == custom ? std::static_pointer_cast<AnnotationView>(customView) : nullptr;
  };
  map->addAnnotations({plain, custom, untitled});

  map->selectAnnotation(plain, true);
  const auto plainView = map->viewForAnnotation(*plain);
  ASSERT_NE(plainView->calloutView(), nullptr);
  EXPECT_EQ(calloutTitle(*plainView), "您的发货信息已发给周围5公里所有的");
  const auto subtitle = std::dynamic_pointer_cast<Label>(plainView->calloutView()->findByIdentifier("calloutSubtitle"));
  ASSERT_NE(subtitle, nullptr);
  EXPECT_EQ(subtitle->text, "快递员");

  // A tap on the custom view selects it alone and takes the plain pin's bubble away.
  ASSERT_TRUE(Interaction::tap(*customView));
  EXPECT_EQ(map->selectedAnnotations(), std::vector<std::shared_ptr<PointAnnotation>>{custom});
  EXPECT_EQ(plainView->calloutView(), nullptr);
  EXPECT_EQ(customView->calloutView(), customView->paopaoView);
  EXPECT_EQ(paopao->superview(), customView->paopaoView);

  map->deselectAnnotation(custom, true);
  EXPECT_EQ(customView->calloutView(), nullptr);
  // This annotation has no title, so selecting it shows no callout.
  map->selectAnnotation(untitled, true);
  EXPECT_EQ(map->viewForAnnotation(*untitled)->calloutView(), nullptr) << "no bubble without a title";
}

TEST_F(MapViewTest, PinsStandOnTheirPlaceAroundTheFollowedPosition) {
  // Follow mode centres the map on each fix, so the fixed coordinate projects to the middle of the
  // frame.
  map->zoomLevel = 16;
  map->setUserTrackingMode(UserTrackingMode::Follow);
  fix(39.9, 116.4);
  EXPECT_DOUBLE_EQ(map->centerCoordinate.latitude, 39.9);
  const Point middle = map->convertCoordinate({39.9, 116.4});
  EXPECT_DOUBLE_EQ(middle.x, 160);
  EXPECT_DOUBLE_EQ(middle.y, 252);
  const Point northEast = map->convertCoordinate({39.901, 116.401});
  EXPECT_GT(northEast.x, 160);
  EXPECT_LT(northEast.y, 252);
  map->zoomLevel = 17;
  // One zoom level up doubles the distance from the centre, so the east offset doubles.
  EXPECT_NEAR(map->convertCoordinate({39.901, 116.401}).x - 160, 2 * (northEast.x - 160), 1e-6);

  auto courier = pin("courier", {39.901, 116.401});
  map->addAnnotation(courier);
  const auto view = map->viewForAnnotation(*courier);
  // A pin view stands with the middle of its bottom edge on the projected coordinate.
  const Point foot{view->frame.x + view->frame.width / 2, view->frame.maxY()};
  EXPECT_EQ(foot, map->convertCoordinate({39.901, 116.401}));
}

}  // namespace
}  // namespace platform
