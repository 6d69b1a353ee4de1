#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/services/AnnotationView.h"
#include "platform/services/LocationSimulator.h"
#include "platform/services/MapTypes.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"

namespace platform {

class MapView;

enum class MapType { Standard, Satellite };
enum class UserTrackingMode { None, Follow, FollowWithHeading };

struct Location {
  Coordinate coordinate;
};

// The device's own position as the map knows it.
struct UserLocation {
  Location location;
};

// How the map draws the device's own position.
struct LocationViewDisplayParam {
  double locationViewOffsetX = 0;
  double locationViewOffsetY = 0;
  bool isAccuracyCircleShow = true;
  // A picture of the map kit's own resources.
  std::string locationViewImgName = "icon_center_point";
};

// Every operation is optional.
class MapViewDelegate {
 public:
  virtual ~MapViewDelegate() = default;
  virtual void mapViewWillStartLocatingUser(MapView&) {}
  virtual void mapViewDidStopLocatingUser(MapView&) {}
  virtual void didUpdateUserLocation(MapView&, const UserLocation&) {}
  virtual void didFailToLocateUserWithError(MapView&, const std::string& /*error*/) {}
  // The view for an annotation the map is about to show; none takes the map's own pin.
  virtual std::shared_ptr<AnnotationView> mapViewViewForAnnotation(MapView&, const std::shared_ptr<PointAnnotation>&) {
    return nullptr;
  }
};

// The map with its pins and the device's own position. Showing the user location is what
// locates the device, on the shared location source:
// - switching it on tells the delegate that locating started, at once, inside the call;
//   switching it off tells it that locating stopped, at once, inside the call; setting the
//   value it already has does nothing;
// - changing the tracking mode switches it off and on again;
// - while it is on, every position reaches the delegate and a failure is reported;
// - between the screen's will-disappear and will-appear hand-offs the map is paused: it keeps
//   the last position that came meanwhile and reports it once it is back.
// Main thread only.
class MapView : public View, public LocationListener {
 public:
  explicit MapView(const Rect& frame);

  std::string kind() const override { return "mapView"; }

  MapType mapType = MapType::Standard;
  // 3 (the world) to 19 (a street); each step doubles the scale.
  double zoomLevel = 12;
  Coordinate centerCoordinate;
  // Nothing reaches a delegate that is cleared or gone.
  std::weak_ptr<MapViewDelegate> delegate;

  // The hand-offs of the screen that shows the map.
  void viewWillAppear();
  void viewWillDisappear();

  UserTrackingMode userTrackingMode() const { return trackingMode_; }
  void setUserTrackingMode(UserTrackingMode mode);
  bool showsUserLocation() const { return showsUserLocation_; }
  void setShowsUserLocation(bool shows);
  // The last position reported, if any.
  const std::optional<UserLocation>& userLocation() const { return userLocation_; }
  void updateLocationViewWithParam(const LocationViewDisplayParam& param);
  const LocationViewDisplayParam& locationViewDisplayParam() const { return displayParam_; }

  // The map asks its delegate for the view of each annotation it adds. Adding one that is
  // on the map, or removing one that is not, does nothing. Adding a pin costs O(log n) for
  // n pins on the map; removing a list of them, one pass over the map's views.
  void addAnnotation(const std::shared_ptr<PointAnnotation>& annotation);
  void addAnnotations(const std::vector<std::shared_ptr<PointAnnotation>>& annotations);
  void removeAnnotation(const std::shared_ptr<PointAnnotation>& annotation);
  void removeAnnotations(const std::vector<std::shared_ptr<PointAnnotation>>& annotations);
  const std::vector<std::shared_ptr<PointAnnotation>>& annotations() const { return annotations_; }
  std::shared_ptr<AnnotationView> viewForAnnotation(const PointAnnotation& annotation) const;

  // One annotation at a time is selected; its view shows its call-out.
  void selectAnnotation(const std::shared_ptr<PointAnnotation>& annotation, bool animated);
  void deselectAnnotation(const std::shared_ptr<PointAnnotation>& annotation, bool animated);
  std::vector<std::shared_ptr<PointAnnotation>> selectedAnnotations() const;

  // A view whose annotation has left the map, the one freed first; none when there is none.
  std::shared_ptr<AnnotationView> dequeueReusableAnnotationViewWithIdentifier(const std::string& identifier);

  // Where a position lies in the map's own coordinates (web Mercator at the zoom level).
  Point convertCoordinate(const Coordinate& coordinate) const;
  void layoutSubviews() override;

 private:
  std::shared_ptr<MapView> self();
  std::shared_ptr<MapViewDelegate> liveDelegate() const { return delegate.lock(); }
  std::shared_ptr<AnnotationView> makeView(const std::shared_ptr<PointAnnotation>& annotation);
  // Stands the pin on its annotation's place.
  void place(AnnotationView& view) const;
  // Shows the device's own position, or hides it; the pins stay where they are.
  void placeLocationView();
  void report(const Coordinate& coordinate);
  void locationSourceDidUpdate(const Coordinate& coordinate) override;
  void locationSourceDidFail() override;

  bool showsUserLocation_ = false;
  UserTrackingMode trackingMode_ = UserTrackingMode::None;
  bool paused_ = false;
  std::optional<Coordinate> heldWhilePaused_;
  std::optional<UserLocation> userLocation_;
  LocationViewDisplayParam displayParam_;
  std::shared_ptr<ImageView> locationView_;
  std::vector<std::shared_ptr<PointAnnotation>> annotations_;
  std::unordered_map<const PointAnnotation*, std::shared_ptr<AnnotationView>> views_;
  std::map<std::string, std::deque<std::shared_ptr<AnnotationView>>> reusable_;
};

}  // namespace platform
