/*
 * Tests the location services against the shared LocationSimulator. The fixture resets the
 * simulator before and after each test, so fixes, addresses and permission from one test cannot
 * leak into another. Reverse geocoding answers through the main run loop with the address recorded
 * for a place. Permission is asked only once. A manager that is updating keeps the device's
 * location in use until it stops or is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/services/Geocoder.h"
#include "platform/services/LocationManager.h"
#include "platform/services/LocationSimulator.h"

namespace platform {
namespace {

class LocationServicesTest : public testing::Test {
 protected:
  // Resetting on both sides keeps the test clean even when an earlier test failed halfway through.
  void SetUp() override { LocationSimulator::shared().reset(); }
  void TearDown() override { LocationSimulator::shared().reset(); }
};

struct Answer {
  std::string address;
  int errorCode;
};

class RecordingSearchDelegate : public GeoCodeSearchDelegate {
 public:
  void onGetReverseGeoCodeResult(GeoCodeSearch&, const ReverseGeoCodeResult& result, int errorCode) override {
    answers.push_back({result.address, errorCode});
  }
  std::vector<Answer> answers;
};

TEST_F(LocationServicesTest, ReverseGeocodingAnswersLaterWithTheAddressOfThePlace) {
  // A fix with an address also records that address for its place, so geocoding it later finds the
  // address.
  LocationSimulator::shared().deliverFix(39.915, 116.404, "北京市东城区东长安街");
  LocationSimulator::shared().setAddress({31.2304, 121.4737}, "上海市黄浦区");
  auto delegate = std::make_shared<RecordingSearchDelegate>();
  // The first place is 4e-10 degrees from the recorded fix and is still expected to match. The
  // third is 0.001 degrees away and is expected to find nothing.
  for (const Coordinate& place :
       {Coordinate{39.9150000004, 116.404}, Coordinate{31.2304, 121.4737}, Coordinate{39.916, 116.404}}) {
    // Nobody keeps the search: it must live until it has answered.
    auto search = std::make_shared<GeoCodeSearch>();
    search->delegate = delegate;
    EXPECT_TRUE(search->reverseGeoCode(place));
  }
  // reverseGeoCode only starts the search, so no answer may arrive before the run loop turns.
  EXPECT_TRUE(delegate->answers.empty());
  RunLoop::main().runUntilIdle();
  ASSERT_EQ(delegate->answers.size(), 3u);
  EXPECT_EQ(delegate->answers[0].address, "北京市东城区东长安街");
  EXPECT_EQ(delegate->answers[0].errorCode, SearchNoError);
  EXPECT_EQ(delegate->answers[1].address, "上海市黄浦区");
  // A place with no recorded address answers with an empty address and SearchResultNotFound.
  EXPECT_EQ(delegate->answers[2].address, "");
  EXPECT_EQ(delegate->answers[2].errorCode, SearchResultNotFound);
}

TEST_F(LocationServicesTest, ANewAddressForAPlaceReplacesTheOldOne) {
  auto& device = LocationSimulator::shared();
  device.deliverFix(39.915, 116.404, "旧地址");
  device.deliverFix(39.915, 116.404, "新地址");
  // A fix given without an address leaves the address already recorded for that place.
  device.deliverFix(39.915, 116.404);
  EXPECT_EQ(device.addressFor({39.915, 116.404}), "新地址");
}

TEST_F(LocationServicesTest, PermissionIsAskedOnceAndUpdatingKeepsTheLocationInUse) {
  auto& device = LocationSimulator::shared();
  auto manager = std::make_shared<LocationManager>();
  EXPECT_EQ(LocationManager::authorizationStatus(), AuthorizationStatus::NotDetermined);
  manager->requestAlwaysAuthorization();
  EXPECT_EQ(LocationManager::authorizationStatus(), AuthorizationStatus::AuthorizedAlways);
  // Once the status is decided, a second request leaves it as the simulator set it.
  device.setAuthorizationStatus(AuthorizationStatus::Denied);
  manager->requestAlwaysAuthorization();
  EXPECT_EQ(LocationManager::authorizationStatus(), AuthorizationStatus::Denied) << "the person answered already";

  manager->startUpdatingLocation();
  EXPECT_TRUE(manager->isUpdatingLocation());
  EXPECT_TRUE(device.isLocationInUse());
  manager->stopUpdatingLocation();
  EXPECT_FALSE(device.isLocationInUse());
  manager->startUpdatingLocation();
  // The manager is destroyed while it is still updating, and the location must then stop being in
  // use.
  manager.reset();
  EXPECT_FALSE(device.isLocationInUse()) << "a manager that is gone uses nothing";
}

}  // namespace
}  // namespace platform
