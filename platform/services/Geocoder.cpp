/*
 * Answers a reverse-geocoding request on a later main-thread turn, looking the position up in the
 * location simulator's address book when that turn runs rather than when it is requested.
 */
#include "platform/services/Geocoder.h"

#include "platform/foundation/RunLoop.h"
#include "platform/services/LocationSimulator.h"

namespace platform {

// The GeoCodeSearch must be owned by a shared_ptr, since shared_from_this needs one; the capture
// keeps the search alive until the posted task has answered. The result is always true.
bool GeoCodeSearch::reverseGeoCode(const Coordinate& location) {
  assertMainThread();
  RunLoop::main().post([self = shared_from_this(), location] {
    const auto address = LocationSimulator::shared().addressFor(location);
    const ReverseGeoCodeResult result{address.value_or(""), location};
    // A position with no known address still answers, with an empty address and
    // SearchResultNotFound.
    if (auto listener = self->delegate.lock()) {
      listener->onGetReverseGeoCodeResult(*self, result, address ? SearchNoError : SearchResultNotFound);
    }
  });
  return true;
}

}  // namespace platform
