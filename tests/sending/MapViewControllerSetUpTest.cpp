/*
 * Checks what the map screen sets up at launch. This covers the dialog's phone prefill from the
 * userTel default, the navigation bar title and map settings, the location-permission request by
 * system version, and the firstLaunch flag with a single start of locating. Each test sets
 * defaults or settings before calling launch.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/LocationManager.h"
#include "platform/ui/Label.h"
#include "sending/MapScreenFixture.h"

namespace movira::maptest {
namespace {

// stored is written to userTel before launch when present. shown is the text the dialog's phone
// field must start with, empty when nothing is stored.
struct StoredPhone {
  std::optional<std::string> stored;
  std::string shown;
};

class StoredPhoneTest : public MapScreenTest, public testing::WithParamInterface<StoredPhone> {};

TEST_P(StoredPhoneTest, TheDialogStartsWithTheStoredPhoneNumber) {
  if (GetParam().stored) platform::UserDefaults::standard().setObjectForKey(*GetParam().stored, "userTel");
  server.reply(kPlacePath, "[]");
  launch();
  locateAt(39.915, 116.404);
  const auto form = openDialog();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->phoneNumber->text, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Phones, StoredPhoneTest,
                         testing::Values(StoredPhone{"13812345678", "13812345678"}, StoredPhone{std::nullopt, ""}));

TEST_F(MapScreenTest, TheRootScreenShowsItsTitleAcrossTheBarAndNoWayBack) {
  launch();
  const auto title = std::dynamic_pointer_cast<platform::Label>(screen()->navigationItem().titleView());
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text, "Movira");
  // The title label spans the bar's full 320-point width and 44-point height.
  EXPECT_EQ(title->frame, (platform::Rect{0, 0, 320, 44}));
  EXPECT_EQ(screen()->navigationItem().leftBarButtonItem(), nullptr);
  EXPECT_TRUE(screen()->view()->gestureRecognizers().empty());
  EXPECT_FALSE(navigation().isNavigationBarHidden());
  EXPECT_EQ(map().zoomLevel, 16);
  EXPECT_EQ(map().mapType, platform::MapType::Standard);
  // The map fills the bounds of the view found as "mapDiCeng".
  EXPECT_EQ(map().frame, find("mapDiCeng")->bounds());
  EXPECT_EQ(map().locationViewDisplayParam().locationViewImgName, "user");
  EXPECT_FALSE(map().locationViewDisplayParam().isAccuracyCircleShow);
}

// version is the system version text set through MOVIRA_SYSTEM_VERSION; after is the authorization
// status expected once launched.
struct SystemCase {
  const char* version;
  platform::AuthorizationStatus after;
};

class PermissionTest : public MapScreenTest, public testing::WithParamInterface<SystemCase> {};

TEST_P(PermissionTest, SystemsFromVersion8OnAreAskedForPermissionFirst) {
  platform::Settings::set("MOVIRA_SYSTEM_VERSION", GetParam().version);
  launch();
  EXPECT_EQ(platform::LocationManager::authorizationStatus(), GetParam().after);
  EXPECT_TRUE(platform::LocationSimulator::shared().isLocationInUse());
}

// "7.1.2" leaves the status NotDetermined, while "8.0" ends at AuthorizedAlways. Locating is in
// use in both cases.
INSTANTIATE_TEST_SUITE_P(Systems, PermissionTest,
                         testing::Values(SystemCase{"7.1.2", platform::AuthorizationStatus::NotDetermined},
                                         SystemCase{"8.0", platform::AuthorizationStatus::AuthorizedAlways}));

TEST_F(MapScreenTest, OnTheFirstLaunchLocatingStartsOnceAndTheFlagIsKept) {
  platform::LogCapture log;
  launch();
  EXPECT_EQ(platform::UserDefaults::standard().objectForKey("firstLaunch"), Json(true));
  size_t starts = 0;
  // Each log line equal to "start locate" adds one, through the bool's conversion to 0 or 1.
  for (const auto& line : log.lines()) starts += line == "start locate";
  EXPECT_EQ(starts, 1u) << "the second start changes nothing on the map";
}

}  // namespace
}  // namespace movira::maptest
