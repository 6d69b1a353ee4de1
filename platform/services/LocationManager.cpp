/*
 * Forwards each call to the shared LocationSimulator, which holds both the permission status and
 * the list of listeners. A manager counts as updating while the simulator keeps its weak entry.
 */
#include "platform/services/LocationManager.h"

#include "platform/foundation/RunLoop.h"

namespace platform {

AuthorizationStatus LocationManager::authorizationStatus() { return LocationSimulator::shared().authorizationStatus(); }

void LocationManager::requestAlwaysAuthorization() {
  assertMainThread();
  auto& device = LocationSimulator::shared();
  // Only an unanswered prompt is answered: Denied and AuthorizedAlways stay as they are.
  if (device.authorizationStatus() == AuthorizationStatus::NotDetermined) {
    device.setAuthorizationStatus(AuthorizationStatus::AuthorizedAlways);
  }
}

// Needs the manager to be owned by a shared_ptr: otherwise weak_from_this is empty and
// startListening does nothing.
void LocationManager::startUpdatingLocation() { LocationSimulator::shared().startListening(weak_from_this()); }

void LocationManager::stopUpdatingLocation() { LocationSimulator::shared().stopListening(*this); }

bool LocationManager::isUpdatingLocation() const { return LocationSimulator::shared().isListening(*this); }

}  // namespace platform
