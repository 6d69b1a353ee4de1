/*
 * Drives the map home screen. At set-up it builds the map inside the container from loadView,
 * starts location updates, loads the stored phone number and pending keys, and asks for the app
 * version. Each locate run ends after its first position: that position is reverse-geocoded to
 * fill the send dialog and unlock sending, and stopping the run pins the customer and asks for
 * nearby couriers on a worker thread. A counter lets only the latest ask replace the courier pins,
 * the acceptance poll runs only while the screen shows with keys pending, and alert answers are
 * routed by tag.
 */
#include "sending/MapViewController.h"


#include "backend/BrekkoApi.h"
#include "backend/CustomerPhone.h"
#include "backend/FormBody.h"
#include "backend/NotificationNames.h"
#include "backend/ScreenChrome.h"
#include "backend/SoftSegue.h"
#include "platform/foundation/HandOver.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Device.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"

namespace movira {

namespace {

constexpr platform::Seconds kPollInterval{5.0};
constexpr double kZoomLevel = 16;
constexpr double kDialogSide = 300;
constexpr const char* kLocatingCaption = "努力定位中。。。";
constexpr const char* kPinReuseIdentifier = "identifier";
constexpr const char* kFirstLaunch = "firstLaunch";

// Widens the courier annotations to the map's annotation type; an absent courier list gives no
// pins.
std::vector<std::shared_ptr<platform::PointAnnotation>> pins(
    const std::optional<std::vector<std::shared_ptr<XYZPointAnnotation>>>& couriers) {
  if (!couriers) return {};
  return {couriers->begin(), couriers->end()};
}

// A missing key, or one whose integer value is 0, reads as false.
bool storedFlag(const char* key) {
  const auto value = platform::UserDefaults::standard().objectForKey(key);
  return value && platform::integerValue(*value) != 0;
}

}  // namespace

// The poll calls back through this; as a member it is destroyed with the screen, and its
// destructor stops the timer first.
MapViewController::MapViewController() : goodsTimer(kPollInterval, [this] { CourierGetGoods(); }) {}

// Two empty fields come first, then the latitude and the longitude, all separated by semicolons.
std::string MapViewController::placeText(const Coordinate& at) {
  return ";;" + platform::formatFixed(at.latitude) + ";" + platform::formatFixed(at.longitude);
}

// Works only while the screen is owned by a shared_ptr; the delegate and observer hooks below all
// go through it.
std::shared_ptr<MapViewController> MapViewController::self() {
  return std::static_pointer_cast<MapViewController>(shared_from_this());
}

void MapViewController::viewDidLoad() {
  ViewController::viewDidLoad();

  // Needs mapDiCeng from loadView, so loadView must already have run; the map fills that
  // container.
  _mapView = std::make_shared<platform::MapView>(mapDiCeng->bounds());
  _mapView->identifier = "_mapView";
  _mapView->mapType = platform::MapType::Standard;
  mapDiCeng->addSubview(_mapView);

  ScreenChrome::of(ScreenKind::MapViewController).install(*this, std::function<void()>{});

  locationManager = std::make_shared<platform::LocationManager>();
  // Only systems whose leading version number is above 7 ask for always-on authorization.
  if (platform::integerValue(platform::Device::systemVersion()) > 7) locationManager->requestAlwaysAuthorization();
  locationManager->startUpdatingLocation();

  auto& center = platform::NotificationCenter::defaultCenter();
  center.addObserver(kGoodsMove, self(), &MapViewController::theGoodsMove);
  center.addObserver(kPushNotification, self(), &MapViewController::getPushNotification);

  point = std::make_shared<platform::PointAnnotation>();
  userTel = "";

  _mapView->zoomLevel = kZoomLevel;
  _mapView->delegate = self();

  wait = WaitView::centredIn(view()->bounds().size());
  wait->reloadLable->adjustsFontSizeToFitWidth = true;

  CourierInfo.emplace();

  errorAler = std::make_shared<XYZError>("温馨提示!");

  _mapView->updateLocationViewWithParam({.locationViewOffsetX = 1.0,
                                         .locationViewOffsetY = 1.0,
                                         .isAccuracyCircleShow = false,
                                         .locationViewImgName = "user"});

  // getUserTel must run before the dialog's phone field is filled, and creatAlertView before
  // SelfAlertView is used.
  getUserTel();
  creatAlertView();
  SelfAlertView->phoneNumber->text = userTel.value_or("");
  doLocationLocad();
  getAppVerson();
}

void MapViewController::getUserTel() {
  auto& defaults = platform::UserDefaults::standard();
  // userTel stays empty when nothing is stored, and the dialog then shows an empty field.
  userTel = defaults.stringForKey(kUserTelKey);
  mutableArray.clear();
  const auto stored = defaults.objectForKey(kPendingKey);
  // Missing or non-array data leaves the pending list empty, and entries that are not strings are
  // skipped.
  if (!stored || !stored->is_array()) return;
  for (const auto& key : *stored) {
    if (key.is_string()) mutableArray.push_back(key.get<std::string>());
  }
}

void MapViewController::creatAlertView() {
  const double screenHeight = platform::Screen::main().bounds().height;
  // A fixed 300-point square 20 points from the left, centred vertically: at a height of 568 its
  // top is at 134.
  SelfAlertView = XYZAlertview::initWithFrame({20, (screenHeight - kDialogSide) / 2, kDialogSide, kDialogSide});
  SelfAlertView->tag = XYZAlertview::kPhoneFieldTag;
  SelfAlertView->okDelegate = std::static_pointer_cast<okButtonDelegate>(self());
}

void MapViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  // Only the first appearance sets the flag and starts another locate; later appearances skip
  // this.
  if (!storedFlag(kFirstLaunch)) {
    platform::UserDefaults::standard().setObjectForKey(true, kFirstLaunch);
    showNavigationBar();
    doLocationLocad();
  }
  _mapView->viewWillAppear();
  showNavigationBar();
  _mapView->delegate = self();
  // The poll starts anew on each appearance, so its first pass comes one interval later; with no
  // pending keys it stays off.
  if (!mutableArray.empty()) goodsTimer.start();
}

void MapViewController::viewDidAppear(bool animated) {
  ViewController::viewDidAppear(animated);
  if (pendingUpdatePrompt_) showUpdatePrompt();
}

void MapViewController::viewWillDisappear(bool animated) {
  ViewController::viewWillDisappear(animated);
  _mapView->viewWillDisappear();
  // Dropping the delegate keeps map callbacks from reaching the screen while it is hidden;
  // viewWillAppear sets it again.
  _mapView->delegate.reset();
  goodsTimer.stop();
}

void MapViewController::showNavigationBar() { ScreenChrome::of(ScreenKind::MapViewController).screenWillAppear(*this); }

void MapViewController::doSend(platform::Control& /*sender*/) { SelfAlertView->show(); }

void MapViewController::doLocationLocad() {
  waitActi->startAnimating();
  wait->reloadLable->text = kLocatingCaption;
  _mapView->setUserTrackingMode(platform::UserTrackingMode::Follow);
  _mapView->setShowsUserLocation(true);
}

void MapViewController::doLocation(platform::Control& /*sender*/) {
  wait->reloadLable->text = kLocatingCaption;
  // A run still on ends here, with the last position.
  _mapView->setShowsUserLocation(false);
  _mapView->setUserTrackingMode(platform::UserTrackingMode::Follow);
  _mapView->setShowsUserLocation(true);
  // The wait view and the disabled touches block the screen until didUpdateUserLocation clears
  // both.
  wait->showIn(*view());
  view()->userInteractionEnabled = false;
}

void MapViewController::firstReturn() {
  platform::UserDefaults::standard().setObjectForKey(true, kFirstLaunch);
  loadViewOutlet->hidden = false;
  // The panel goes back on top, because a first position takes it out of the view tree.
  view()->addSubview(loadViewOutlet);
  doLocationLocad();
}

void MapViewController::mapViewWillStartLocatingUser(platform::MapView& /*mapView*/) {
  platform::logLine("start locate");
}

void MapViewController::didUpdateUserLocation(platform::MapView& /*mapView*/,
                                              const platform::UserLocation& userLocation) {
  // The first position clears every locating overlay and gives touches back.
  loadViewOutlet->removeFromSuperview();
  wait->hide();
  view()->userInteractionEnabled = true;
  usersCoor2D = userLocation.location.coordinate;
  auto search = std::make_shared<platform::GeoCodeSearch>();
  search->delegate = self();
  search->reverseGeoCode(usersCoor2D);
  // One position per run: the stop that follows at once asks for the couriers.
  _mapView->setShowsUserLocation(false);
}

void MapViewController::mapViewDidStopLocatingUser(platform::MapView& /*mapView*/) {
  platform::logLine("stop locate");
  point->coordinate = usersCoor2D;
  _mapView->removeAnnotation(point);
  _mapView->addAnnotation(point);
  // The request runs on a worker and its result is handed back to the screen; the ask number is
  // fixed when the request is made, so a reply to an older locate carries an outdated number.
  platform::workThenHandOver(
      self(),
      [body = formBody({{"place", placeText(usersCoor2D)}})] { return BrekkoApi::ChongZai().getCourierInfo(body); },
      [ask = ++courierAsks_](MapViewController& screen, auto couriers) {
        screen.returnCourierInfo(ask, std::move(couriers));
      });
}

// The couriers near the latest position only, whatever order the replies come back in; the
// old pins go and the new ones come in one step.
void MapViewController::returnCourierInfo(unsigned ask,
                                          std::optional<std::vector<std::shared_ptr<XYZPointAnnotation>>> couriers) {
  // Example: locates 1 and 2 both ask; if the reply to 1 comes after the reply to 2, its number 1
  // no longer matches courierAsks_ at 2, so it is dropped.
  if (ask != courierAsks_) return;
  _mapView->removeAnnotations(pins(CourierInfo));
  CourierInfo = std::move(couriers);
  _mapView->addAnnotations(pins(CourierInfo));
}

void MapViewController::onGetReverseGeoCodeResult(platform::GeoCodeSearch& /*searcher*/,
                                                  const platform::ReverseGeoCodeResult& result, int /*errorCode*/) {
  // Sending unlocks only here, once a reverse-geocode result has come.
  send->userInteractionEnabled = true;
  SelfAlertView->Address->text = result.address;
}

void MapViewController::didFailToLocateUserWithError(platform::MapView& /*mapView*/, const std::string& /*error*/) {
  platform::logLine("地图定位失败！");
  std::make_shared<platform::AlertView>(std::nullopt, "打开定位服务", std::weak_ptr<platform::AlertViewDelegate>{},
                                        "确定", std::vector<std::string>{})
      ->show();
}

std::shared_ptr<platform::AnnotationView> MapViewController::mapViewViewForAnnotation(
    platform::MapView& mapView, const std::shared_ptr<platform::PointAnnotation>& annotation) {
  // Every pin shares one reuse identifier, so a dequeued view may have served the customer or a
  // courier before; both paths below set each field again.
  auto pin = std::dynamic_pointer_cast<platform::PinAnnotationView>(
      mapView.dequeueReusableAnnotationViewWithIdentifier(kPinReuseIdentifier));
  if (!pin) pin = platform::PinAnnotationView::initWithAnnotationReuseIdentifier(annotation, kPinReuseIdentifier);
  // A view handed out again still shows what it was set to for its last annotation.
  pin->annotation = annotation;
  pin->pinColor = platform::PinColor::Purple;
  // The customer's own annotation is recognised by pointer identity, not by type.
  if (annotation == point) {
    pin->image = "user.png";
    pin->animatesDrop = false;
    pin->paopaoView = nullptr;
    return pin;
  }
  // An annotation that is not a courier still gets a call-out, with empty texts.
  const auto courier = std::dynamic_pointer_cast<XYZPointAnnotation>(annotation);
  pin->image = "couriers.png";
  pin->animatesDrop = true;
  auto callout = XYZPaopaoView::initWithFrame({0, 0, 140, 80});
  callout->empName->text = courier ? courier->empName : std::nullopt;
  callout->empTel->text = courier ? courier->empTel : std::nullopt;
  callout->empTel->hidden = true;
  callout->delegate = std::static_pointer_cast<PaopaoViewBtnDelegate>(self());
  callout->company->text = courier ? courier->compayName : std::nullopt;
  pin->paopaoView = platform::ActionPaopaoView::initWithCustomView(callout);
  return pin;
}

void MapViewController::btnWithCourieTelCourieNameAndCourieCompay(const Text& tel, const Text& name,
                                                                  const Text& company) {
  // These are kept until prepareForSegue hands them to the courier page.
  courTel = tel;
  courName = name;
  courCompany = company;
  performSegueSoftly(*this, "PushScan", self());
}

void MapViewController::prepareForSegue(platform::StoryboardSegue& segue, const std::any& /*sender*/) {
  // Only the courier segue carries data; the others pass through untouched.
  if (segue.identifier() != "PushScan") return;
  const auto& destination = segue.destinationViewController();
  destination->setValueForKey("courierTel", courTel);
  destination->setValueForKey("courCompany", courCompany);
  destination->setValueForKey("courName", courName);
}

void MapViewController::alertViewClickedButtonAtIndex(platform::AlertView& alertView, int buttonIndex) {
  // Tags tell the alerts apart: an unknown tag is ignored, and the update alert acts only on its
  // second button, index 1.
  switch (alertView.tag) {
    case kAcceptanceAlert:
      answerAcceptance(alertView, buttonIndex);
      break;
    case kNotificationAlert:
      answerNotification(alertView, buttonIndex);
      break;
    case kUpdateAlert:
      if (buttonIndex == 1) openDownloadPage();
      break;
    default:
      break;
  }
}

}  // namespace movira
