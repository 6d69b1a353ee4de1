/*
 * Puts pins and the device's mark on a web Mercator projection around centerCoordinate and listens
 * to the shared location source while the user location is shown. views_ maps each annotation to
 * its view, and annotations_ keeps them in the order they were added. Every entry of one has a
 * match in the other, and selectedAnnotations relies on that. Views with a non-empty reuse
 * identifier are queued in reusable_ when their pin leaves. While paused, only the latest fix is
 * kept in heldWhilePaused_, and a later main-thread task replays it.
 */
#include "platform/services/MapView.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_set>

#include "platform/foundation/RunLoop.h"

namespace platform {

namespace {

constexpr double kTileSize = 256;
constexpr Size kLocationViewSize{20, 20};
constexpr const char* kLocationUnknown = "location unknown";

double radians(double degrees) { return degrees * std::numbers::pi / 180; }
double degrees(double radians) { return radians * 180 / std::numbers::pi; }

// The Mercator ordinate of a latitude, in degrees, so that it scales like a longitude.
double mercatorY(double latitude) { return degrees(std::log(std::tan(std::numbers::pi / 4 + radians(latitude) / 2))); }

}  // namespace

MapView::MapView(const Rect& frame) : View(frame) {}

std::shared_ptr<MapView> MapView::self() { return std::static_pointer_cast<MapView>(shared_from_this()); }

void MapView::viewWillAppear() {
  assertMainThread();
  paused_ = false;
  if (!heldWhilePaused_) return;
  // After the screen has taken its place again, as the source's next report would come.
  std::weak_ptr<MapView> weakSelf = self();
  // A weak capture, so a map that is destroyed before the task runs is simply skipped.
  RunLoop::main().post([weakSelf] {
    auto map = weakSelf.lock();
    // Everything is checked again because the screen may have disappeared, or locating may have
    // been switched off, between the post and the run.
    if (!map || map->paused_ || !map->heldWhilePaused_) return;
    const Coordinate held = *map->heldWhilePaused_;
    // The held fix is cleared before report, so a fix that arrives while the delegate handles this
    // one is kept rather than wiped.
    map->heldWhilePaused_.reset();
    map->report(held);
  });
}

void MapView::viewWillDisappear() {
  assertMainThread();
  paused_ = true;
}

void MapView::setUserTrackingMode(UserTrackingMode mode) {
  assertMainThread();
  if (mode == trackingMode_) return;
  trackingMode_ = mode;
  // The off-then-on cycle restarts listening, and the delegate hears stop and then start. When the
  // location was not shown, the off step does nothing and the on step turns it on, so a mode
  // change always leaves the location shown.
  setShowsUserLocation(false);
  setShowsUserLocation(true);
}

void MapView::setShowsUserLocation(bool shows) {
  assertMainThread();
  if (shows == showsUserLocation_) return;
  showsUserLocation_ = shows;
  auto& source = LocationSimulator::shared();
  if (shows) {
    // self() needs the map to be owned by a shared_ptr, or the listener entry cannot be made.
    source.startListening(std::static_pointer_cast<LocationListener>(self()));
  } else {
    source.stopListening(*this);
    // A held fix is dropped so that reappearing after locating was switched off reports nothing.
    heldWhilePaused_.reset();
  }
  // The mark is shown or hidden before the delegate hears, so the delegate already sees the mark
  // in its new state.
  placeLocationView();
  if (auto listener = liveDelegate()) {
    if (shows) {
      listener->mapViewWillStartLocatingUser(*this);
    } else {
      listener->mapViewDidStopLocatingUser(*this);
    }
  }
}

void MapView::updateLocationViewWithParam(const LocationViewDisplayParam& param) {
  assertMainThread();
  displayParam_ = param;
  placeLocationView();
}

void MapView::locationSourceDidUpdate(const Coordinate& coordinate) {
  if (paused_) {
    // Only the latest fix is kept. A failure while paused is dropped, not held.
    heldWhilePaused_ = coordinate;
    return;
  }
  report(coordinate);
}

void MapView::locationSourceDidFail() {
  if (paused_) return;
  if (auto listener = liveDelegate()) listener->didFailToLocateUserWithError(*this, kLocationUnknown);
}

void MapView::report(const Coordinate& coordinate) {
  userLocation_ = UserLocation{Location{coordinate}};
  // The centre moves before layoutSubviews, so pins and the mark are placed around the new centre.
  if (trackingMode_ != UserTrackingMode::None) centerCoordinate = coordinate;
  layoutSubviews();
  // A copy: the delegate may locate again while it handles this one.
  const UserLocation reported = *userLocation_;
  if (auto listener = liveDelegate()) listener->didUpdateUserLocation(*this, reported);
}

void MapView::addAnnotation(const std::shared_ptr<PointAnnotation>& annotation) {
  assertMainThread();
  // views_ is keyed by the raw pointer, so adding the same object twice is a no-op, while two
  // distinct objects at one place both get views.
  if (!annotation || views_.contains(annotation.get())) return;
  auto view = makeView(annotation);
  view->annotation = annotation;
  view->map_ = self();
  annotations_.push_back(annotation);
  views_[annotation.get()] = view;
  addSubview(view);
  // Only the new pin needs a place: the others have not moved.
  place(*view);
}

void MapView::addAnnotations(const std::vector<std::shared_ptr<PointAnnotation>>& annotations) {
  for (const auto& annotation : annotations) addAnnotation(annotation);
}

std::shared_ptr<AnnotationView> MapView::makeView(const std::shared_ptr<PointAnnotation>& annotation) {
  auto listener = liveDelegate();
  auto view = listener ? listener->mapViewViewForAnnotation(*this, annotation) : nullptr;
  // The default pin has an empty reuse identifier, so removeAnnotations never queues it for reuse.
  return view ? view : PinAnnotationView::initWithAnnotationReuseIdentifier(annotation, "");
}

// Example: a 20 by 30 pin whose place converts to (100, 200) gets a frame origin of (90, 170).
void MapView::place(AnnotationView& view) const {
  const Point at = convertCoordinate(view.annotation->coordinate);
  // The pin's foot stands on the place.
  view.frame.x = at.x - view.frame.width / 2;
  view.frame.y = at.y - view.frame.height;
}

void MapView::removeAnnotation(const std::shared_ptr<PointAnnotation>& annotation) {
  removeAnnotations({annotation});
}

void MapView::removeAnnotations(const std::vector<std::shared_ptr<PointAnnotation>>& annotations) {
  assertMainThread();
  std::vector<std::shared_ptr<AnnotationView>> views;
  std::unordered_set<const View*> leaving;
  for (const auto& annotation : annotations) {
    // Null entries and annotations listed twice, or not on the map, find nothing and are skipped.
    const auto found = annotation ? views_.find(annotation.get()) : views_.end();
    if (found == views_.end()) continue;
    views.push_back(found->second);
    leaving.insert(found->second.get());
    views_.erase(found);
  }
  if (views.empty()) return;
  // This must run after views_ has been trimmed, since whatever is no longer in views_ is what
  // gets dropped from annotations_, in a single pass.
  std::erase_if(annotations_, [this](const auto& annotation) { return !views_.contains(annotation.get()); });
  // Last view first: each then leaves from the end of the map's subviews, so that taking
  // many away does not shift the rest again and again.
  for (std::size_t at = subviews().size(); at-- > 0;) {
    if (leaving.contains(subviews()[at].get())) subviews()[at]->removeFromSuperview();
  }
  for (const auto& view : views) {
    // Each leaving view is deselected and cut loose from its annotation and map before it can be
    // handed out again by dequeue.
    view->setSelected(false, false);
    view->annotation = nullptr;
    view->map_.reset();
    if (!view->reuseIdentifier.empty()) reusable_[view->reuseIdentifier].push_back(view);
  }
}

std::shared_ptr<AnnotationView> MapView::viewForAnnotation(const PointAnnotation& annotation) const {
  const auto found = views_.find(&annotation);
  return found == views_.end() ? nullptr : found->second;
}

void MapView::selectAnnotation(const std::shared_ptr<PointAnnotation>& annotation, bool animated) {
  assertMainThread();
  const auto view = annotation ? viewForAnnotation(*annotation) : nullptr;
  if (!view) return;
  // Every other view is deselected, so at most one stays selected. The chosen view is raised so
  // its call-out draws above the other pins.
  for (const auto& [other, otherView] : views_) {
    if (otherView != view) otherView->setSelected(false, animated);
  }
  bringSubviewToFront(view);
  view->setSelected(true, animated);
}

void MapView::deselectAnnotation(const std::shared_ptr<PointAnnotation>& annotation, bool animated) {
  assertMainThread();
  if (const auto view = annotation ? viewForAnnotation(*annotation) : nullptr) view->setSelected(false, animated);
}

std::vector<std::shared_ptr<PointAnnotation>> MapView::selectedAnnotations() const {
  std::vector<std::shared_ptr<PointAnnotation>> selected;
  for (const auto& annotation : annotations_) {
    // viewForAnnotation is never null here, because every member of annotations_ has a view in
    // views_.
    if (viewForAnnotation(*annotation)->isSelected()) selected.push_back(annotation);
  }
  return selected;
}

std::shared_ptr<AnnotationView> MapView::dequeueReusableAnnotationViewWithIdentifier(const std::string& identifier) {
  const auto found = reusable_.find(identifier);
  if (found == reusable_.end() || found->second.empty()) return nullptr;
  // First in, first out: the view freed earliest is handed out first.
  auto view = found->second.front();
  found->second.pop_front();
  return view;
}

Point MapView::convertCoordinate(const Coordinate& coordinate) const {
  // At zoom 12, 256 × 4096 / 360 gives about 2912.7 points per degree. On a map 1000 points wide,
  // a place 0.001° east of the centre lands at x ≈ 502.9. The y axis is flipped, so north is up.
  const double pointsPerDegree = kTileSize * std::exp2(zoomLevel) / 360;
  return {frame.width / 2 + (coordinate.longitude - centerCoordinate.longitude) * pointsPerDegree,
          frame.height / 2 - (mercatorY(coordinate.latitude) - mercatorY(centerCoordinate.latitude)) * pointsPerDegree};
}

void MapView::layoutSubviews() {
  // All pins and the mark are placed again, which suits a change of centre or zoom.
  for (const auto& [annotation, view] : views_) place(*view);
  placeLocationView();
}

void MapView::placeLocationView() {
  const bool showsMark = showsUserLocation_ && userLocation_;
  if (!showsMark) {
    if (locationView_) locationView_->hidden = true;
    return;
  }
  // The mark's view is made once and then only hidden or shown, never removed.
  if (!locationView_) {
    locationView_ = std::make_shared<ImageView>();
    locationView_->identifier = "userLocationView";
    addSubview(locationView_);
  }
  const Point at = convertCoordinate(userLocation_->location.coordinate);
  locationView_->image = displayParam_.locationViewImgName;
  locationView_->hidden = false;
  // The 20 by 20 mark is centred on the place and then shifted by the offsets. At (150, 80) with
  // no offset, its frame is (140, 70, 20, 20).
  locationView_->frame = {at.x - kLocationViewSize.width / 2 + displayParam_.locationViewOffsetX,
                          at.y - kLocationViewSize.height / 2 + displayParam_.locationViewOffsetY,
                          kLocationViewSize.width, kLocationViewSize.height};
}

}  // namespace platform
