#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/Types.h"
#include "backend/WaitView.h"
#include "backend/XYZError.h"
#include "backend/XYZPointAnnotation.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/services/Geocoder.h"
#include "platform/services/LocationManager.h"
#include "platform/services/MapView.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ViewController.h"
#include "sending/AcceptancePoll.h"
#include "sending/XYZAlertview.h"
#include "sending/XYZPaopaoView.h"

namespace movira {

// The home screen and root of the navigation stack: a map that locates the customer on
// request, the customer's own pin and the couriers nearby; the send dialog with the send
// request and the poll for a courier's acceptance; the version check and the prompts for
// remote notifications.
class MapViewController : public platform::ViewController,
                          public platform::MapViewDelegate,
                          public platform::GeoCodeSearchDelegate,
                          public platform::AlertViewDelegate,
                          public okButtonDelegate,
                          public PaopaoViewBtnDelegate {
 public:
  MapViewController();

  // Keys of the sends that no courier has accepted yet, oldest first; kept under "DateString".
  std::vector<std::string> mutableArray;

  // Outlets of the scene.
  std::shared_ptr<platform::View> mapDiCeng;
  std::shared_ptr<platform::Button> send;
  // The locating overlay (the scene's "loadView"; the platform's view-loading call holds that name).
  std::shared_ptr<platform::View> loadViewOutlet;
  std::shared_ptr<platform::ActivityIndicatorView> waitActi;

  // Builds the scene's views and wires its actions.
  void loadView() override;
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Actions of the scene.
  void doSend(platform::Control& sender);
  void doLocation(platform::Control& sender);
  void firstReturn();

  // Set-up steps.
  void getUserTel();
  void creatAlertView();
  void doLocationLocad();

  // The map.
  void mapViewWillStartLocatingUser(platform::MapView& mapView) override;
  void mapViewDidStopLocatingUser(platform::MapView& mapView) override;
  void didUpdateUserLocation(platform::MapView& mapView, const platform::UserLocation& userLocation) override;
  void didFailToLocateUserWithError(platform::MapView& mapView, const std::string& error) override;
  std::shared_ptr<platform::AnnotationView> mapViewViewForAnnotation(
      platform::MapView& mapView, const std::shared_ptr<platform::PointAnnotation>& annotation) override;
  void onGetReverseGeoCodeResult(platform::GeoCodeSearch& searcher, const platform::ReverseGeoCodeResult& result,
                                 int errorCode) override;

  // A courier's call-out, and the way to the courier page.
  void btnWithCourieTelCourieNameAndCourieCompay(const Text& tel, const Text& name, const Text& company) override;
  void prepareForSegue(platform::StoryboardSegue& segue, const std::any& sender) override;

  // The send and the acceptance poll.
  void doButton(std::shared_ptr<platform::Button> sender) override;
  void returnSendThings(const std::optional<Json>& reply);
  void CourierGetGoods();
  void theGoodsMove(const platform::Notification& notification);

  // The version check and the notification prompts.
  void getAppVerson();
  void getPushNotification(const platform::Notification& notification);

  // Every alert of the screen, told apart by tag.
  void alertViewClickedButtonAtIndex(platform::AlertView& alertView, int buttonIndex) override;

 private:
  // Alert tags.
  static constexpr int kAcceptanceAlert = 101;
  static constexpr int kNotificationAlert = 103;
  static constexpr int kUpdateAlert = 2566;
  // The acceptance travels from the poll to the alert under this notification name.
  static constexpr const char* kGoodsMove = "goodsMove";
  // User-defaults key of the pending sends' keys.
  static constexpr const char* kPendingKey = "DateString";

  std::shared_ptr<MapViewController> self();
  void showNavigationBar();

  // A place as the back end reads it: ";;latitude;longitude", six decimals each.
  static std::string placeText(const Coordinate& at);
  // The send request, on a worker thread.
  static std::optional<Json> SendThings(const std::string& body);
  std::string sendBody() const;
  // Asks for the pending key at this position under the current number; past the last key,
  // the pass ends.
  void askFrom(std::size_t position);
  void returnCourierGoods(std::size_t position, const std::optional<Json>& reply);
  void returnCourierInfo(unsigned ask, std::optional<std::vector<std::shared_ptr<XYZPointAnnotation>>> couriers);
  void returnAppVerson(const std::optional<std::string>& reply);
  void storePending();
  void answerAcceptance(const platform::AlertView& alertView, int buttonIndex);
  void answerNotification(const platform::AlertView& alertView, int buttonIndex);
  void showUpdatePrompt();
  void openDownloadPage();

  std::shared_ptr<platform::MapView> _mapView;
  std::shared_ptr<WaitView> wait;
  std::shared_ptr<XYZError> errorAler;
  std::shared_ptr<XYZAlertview> SelfAlertView;
  std::shared_ptr<platform::LocationManager> locationManager;
  Coordinate usersCoor2D;
  std::shared_ptr<platform::PointAnnotation> point;
  std::optional<std::vector<std::shared_ptr<XYZPointAnnotation>>> CourierInfo;
  Text userTel;
  AcceptancePoll goodsTimer;
  Text dateString;
  Text messageString;
  Text _qiyedownUrl;
  Text courTel, courName, courCompany;
  // Which locate asked for couriers last: only its reply is shown.
  unsigned courierAsks_ = 0;
  // The newer form of the update prompt waits until the screen is on screen to present it.
  std::shared_ptr<platform::AlertController> pendingUpdatePrompt_;
};

}  // namespace movira
