#pragma once

#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/BundleInfo.h"
#include "app/MainStoryboard.h"
#include "backend/NotificationNames.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/LocationSimulator.h"
#include "platform/services/MapView.h"
#include "platform/services/PushClient.h"
#include "platform/services/Telephony.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"
#include "sending/MapScene.h"
#include "sending/MapViewController.h"
#include "sending/ScanCourierScene.h"
#include "sending/XYZAlertview.h"
#include "support/TestHttpServer.h"

namespace movira::maptest {

using platform::Interaction;
using testsupport::ReceivedRequest;

inline constexpr const char* kPlacePath = "cus/place.do";
inline constexpr const char* kSendPath = "cus/send.do";
inline constexpr const char* kPollPath = "cus/getsend.do";
inline constexpr const char* kVersionPath = "cus/checkyhversion.action";

// A screen that a segue of the map screen leads to: keeps what it is handed, in order.
class DestinationStandIn : public platform::ViewController {
 public:
  void setValueForKey(const std::string& key, const std::any& value) override {
    if (key != "courierTel" && key != "courCompany" && key != "courName") {
      ViewController::setValueForKey(key, value);
      return;
    }
    handed.emplace_back(key, std::any_cast<Text>(value));
  }
  std::vector<std::pair<std::string, Text>> handed;
};

// The app as a person meets it: the map screen as the root of the stack in the key window,
// the back end on the loopback, the device's position from the location simulator.
class MapScreenTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::Settings::set("MOVIRA_SERVER_URL", server.baseUrl());
    registerBundleInfo();
    platform::LocationSimulator::shared().reset();
    platform::Telephony::shared().reset();
    platform::PushClient::shared().reset();
    registerMainStoryboard(*board);
    board->registerScene(kScanCourierScene, [this] { return remember(courierPages); });
  }

  void TearDown() override {
    closeApp();
    platform::LocationSimulator::shared().reset();
  }

  // A stand-in for the promotions page, that keeps what it is handed.
  void offerPromotionsPage() {
    board->registerScene(kHuoDongScene, [this] { return remember(promotionPages); });
  }

  // The app starts; what it asks the back end at start may still be on its way.
  void launchWithoutWaiting() {
    window = std::make_shared<platform::Window>();
    window->setRootViewController(board->instantiateInitialViewController());
    window->makeKeyAndVisible();
  }
  // The app starts, and what it asks the back end at start has been answered.
  void launch() {
    launchWithoutWaiting();
    platform::RunLoop::main().settle();
  }

  // The process ends; the next launch reads the user defaults afresh.
  void closeApp() {
    if (window) window->setRootViewController(nullptr);
    window.reset();
    platform::RunLoop::main().settle();
    platform::UserDefaults::resetStandard();
  }

  platform::NavigationController& navigation() const {
    return static_cast<platform::NavigationController&>(*window->rootViewController());
  }
  std::shared_ptr<MapViewController> screen() const {
    return std::dynamic_pointer_cast<MapViewController>(navigation().viewControllers().front());
  }
  platform::MapView& map() const {
    return static_cast<platform::MapView&>(*screen()->view()->findByIdentifier("_mapView"));
  }
  template <typename T = platform::View>
  std::shared_ptr<T> find(const std::string& identifier) const {
    return std::dynamic_pointer_cast<T>(window->findByIdentifier(identifier));
  }

  // The device finds itself here, and reverse geocoding and the back end have answered.
  static void locateAt(double latitude, double longitude, std::string address = "北京市东城区东长安街1号") {
    platform::LocationSimulator::shared().deliverFix(latitude, longitude, std::move(address));
    platform::RunLoop::main().settle();
  }
  bool tapLocateMe() const { return Interaction::tap(*find("locationButton")); }

  // The pins on the map by their picture.
  std::vector<std::shared_ptr<platform::PointAnnotation>> pinsShowing(const std::string& image) const {
    std::vector<std::shared_ptr<platform::PointAnnotation>> found;
    for (const auto& annotation : map().annotations()) {
      if (map().viewForAnnotation(*annotation)->image == image) found.push_back(annotation);
    }
    return found;
  }
  std::shared_ptr<platform::PointAnnotation> ownPin() const {
    const auto own = pinsShowing("user.png");
    return own.size() == 1 ? own.front() : nullptr;
  }
  std::vector<std::string> courierNames() const {
    std::vector<std::string> names;
    for (const auto& pin : pinsShowing("couriers.png")) {
      names.push_back(std::dynamic_pointer_cast<XYZPointAnnotation>(pin)->empName.value_or(""));
    }
    return names;
  }
  // The texts of the call-out bubble that a pin shows now; empty when it shows none.
  std::vector<std::string> bubbleOf(const platform::PointAnnotation& pin) const {
    const auto callout = map().viewForAnnotation(pin)->calloutView();
    std::vector<std::string> texts;
    if (!callout) return texts;
    for (const char* line : {"calloutTitle", "calloutSubtitle"}) {
      if (auto label = std::dynamic_pointer_cast<platform::Label>(callout->findByIdentifier(line))) {
        texts.push_back(label->text.value_or(""));
      }
    }
    return texts;
  }

  // The send dialog while it is on the screen.
  std::shared_ptr<XYZAlertview> dialog() const {
    return std::dynamic_pointer_cast<XYZAlertview>(window->viewWithTag(XYZAlertview::kPhoneFieldTag));
  }
  std::shared_ptr<XYZAlertview> openDialog() const {
    EXPECT_TRUE(Interaction::tap(*find("send")));
    return dialog();
  }
  static void retype(platform::TextField& field, const std::string& text) {
    Interaction::tap(field);
    Interaction::clearText(field);
    Interaction::typeText(field, text);
  }
  // The person fills in the dialog and taps OK; the reply has been handled when it returns.
  void sendParcel(const std::string& phone, const std::string& address) {
    auto form = openDialog();
    ASSERT_NE(form, nullptr);
    retype(*form->phoneNumber, phone);
    retype(*form->Address, address);
    ASSERT_TRUE(Interaction::tap(*form->okButton));
    platform::RunLoop::main().settle();
  }
  // The message alert of the screen closes itself after 2 seconds.
  static void letMessageClose() { platform::RunLoop::main().advance(platform::Seconds(2)); }

  static std::shared_ptr<platform::AlertView> topAlert() { return platform::AlertView::topmostAlert(); }
  static std::string topMessage() {
    const auto alert = topAlert();
    return alert && alert->message ? *alert->message : "";
  }

  std::vector<ReceivedRequest> requestsTo(const std::string& path) const { return server.requestsTo(path); }
  std::vector<std::string> bodiesTo(const std::string& path) const {
    std::vector<std::string> bodies;
    for (const auto& request : requestsTo(path)) bodies.push_back(request.body);
    return bodies;
  }

  testsupport::TestHttpServer server;
  std::shared_ptr<platform::Storyboard> board = std::make_shared<platform::Storyboard>();
  std::shared_ptr<platform::Window> window;
  std::vector<std::shared_ptr<DestinationStandIn>> courierPages;
  std::vector<std::shared_ptr<DestinationStandIn>> promotionPages;

 private:
  static std::shared_ptr<platform::ViewController> remember(std::vector<std::shared_ptr<DestinationStandIn>>& made) {
    made.push_back(std::make_shared<DestinationStandIn>());
    return made.back();
  }
};

// A courier as the back end lists it near a place.
inline Json courier(const std::string& name, double latitude, double longitude, const std::string& tel = "13900000001",
                    const std::string& company = "顺丰快递") {
  return {{"wei", latitude}, {"jing", longitude}, {"name", name}, {"tel", tel}, {"company", company}};
}

}  // namespace movira::maptest
