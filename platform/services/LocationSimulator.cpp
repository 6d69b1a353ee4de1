/*
 * Keeps the device's simulated state: the listeners, held weakly, that hear fixes and failures, an
 * address book of places, and the permission status. Fixes and failures go only to listeners that
 * are still alive and still listening at the moment each one is called. Places match within
 * kSamePlaceDegrees on both axes.
 */
#include "platform/services/LocationSimulator.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/RunLoop.h"

namespace platform {

namespace {

// About a decimetre on the ground.
constexpr double kSamePlaceDegrees = 1e-6;

// Both differences must be under the tolerance: 0.0000005 degrees apart counts as the same place,
// and 0.000002 does not.
bool samePlace(const Coordinate& a, const Coordinate& b) {
  return std::fabs(a.latitude - b.latitude) < kSamePlaceDegrees &&
         std::fabs(a.longitude - b.longitude) < kSamePlaceDegrees;
}

}  // namespace

LocationSimulator& LocationSimulator::shared() {
  // A function-local static, so it is built on first use and every caller shares one instance.
  static LocationSimulator simulator;
  return simulator;
}

void LocationSimulator::deliverFix(double latitude, double longitude, std::optional<std::string> address) {
  assertMainThread();
  const Coordinate coordinate{latitude, longitude};
  // The address is stored before any listener hears the fix, so a geocoder started from a
  // listener's callback already finds it.
  if (address) setAddress(coordinate, std::move(*address));
  // A listener may stop or start listening, its own or another's, while it hears the fix.
  for (const auto& listener : liveListeners()) {
    // Re-checked per listener, so one that stopped listening earlier in this loop is skipped.
    if (isListening(*listener)) listener->locationSourceDidUpdate(coordinate);
  }
}

void LocationSimulator::deliverFailure() {
  assertMainThread();
  for (const auto& listener : liveListeners()) {
    if (isListening(*listener)) listener->locationSourceDidFail();
  }
}

void LocationSimulator::setAddress(const Coordinate& coordinate, std::string address) {
  assertMainThread();
  // Replacing rather than appending means that at most one entry lies within the tolerance of any
  // place set here.
  std::erase_if(places_, [&](const Place& place) { return samePlace(place.coordinate, coordinate); });
  places_.push_back({coordinate, std::move(address)});
}

std::optional<std::string> LocationSimulator::addressFor(const Coordinate& coordinate) const {
  const auto found = std::find_if(places_.begin(), places_.end(),
                                  [&](const Place& place) { return samePlace(place.coordinate, coordinate); });
  if (found == places_.end()) return std::nullopt;
  return found->address;
}

// A listener that is already gone is ignored. Stopping first keeps each listener in the list at
// most once and moves it to the end.
void LocationSimulator::startListening(const std::weak_ptr<LocationListener>& listener) {
  assertMainThread();
  const auto live = listener.lock();
  if (!live) return;
  stopListening(*live);
  listeners_.push_back(listener);
}

void LocationSimulator::stopListening(const LocationListener& listener) {
  assertMainThread();
  std::erase_if(listeners_, [&](const std::weak_ptr<LocationListener>& entry) {
    const auto live = entry.lock();
    // Expired entries are pruned on every stop, not only the entry that matches.
    return !live || live.get() == &listener;
  });
}

bool LocationSimulator::isListening(const LocationListener& listener) const {
  return std::any_of(listeners_.begin(), listeners_.end(),
                     [&](const std::weak_ptr<LocationListener>& entry) { return entry.lock().get() == &listener; });
}

// Only live listeners count, so a listener that was destroyed without stopping no longer keeps the
// location in use.
bool LocationSimulator::isLocationInUse() const { return !liveListeners().empty(); }

std::vector<std::shared_ptr<LocationListener>> LocationSimulator::liveListeners() const {
  std::vector<std::shared_ptr<LocationListener>> live;
  for (const auto& entry : listeners_) {
    if (auto listener = entry.lock()) live.push_back(std::move(listener));
  }
  return live;
}

// Assigning a freshly built instance clears the listeners and places and sets the permission back
// to NotDetermined. The private constructor is reachable here because this is a member function.
void LocationSimulator::reset() { *this = LocationSimulator(); }

}  // namespace platform
