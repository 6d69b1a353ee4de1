#pragma once

#include <memory>

#include "platform/services/LocationSimulator.h"

namespace platform {

// The system's location service as an app asks for it: permission first, then updates.
// Main thread only.
class LocationManager : public LocationListener, public std::enable_shared_from_this<LocationManager> {
 public:
  static AuthorizationStatus authorizationStatus();

  // Brings up the system's permission prompt when the person has not answered it yet; the
  // stand-in's person allows it.
  void requestAlwaysAuthorization();
  // Keeps the location in use until stopped or gone.
  void startUpdatingLocation();
  void stopUpdatingLocation();
  bool isUpdatingLocation() const;

 private:
  // Nobody asked for the positions themselves.
  void locationSourceDidUpdate(const Coordinate&) override {}
  void locationSourceDidFail() override {}
};

}  // namespace platform
