#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/MapTypes.h"

namespace platform {

// Whoever is locating the device: hears every position and failure while it listens.
class LocationListener {
 public:
  virtual ~LocationListener() = default;
  virtual void locationSourceDidUpdate(const Coordinate& coordinate) = 0;
  virtual void locationSourceDidFail() = 0;
};

enum class AuthorizationStatus { NotDetermined, Denied, AuthorizedAlways };

// The device's position. There is no receiver here: tests and the terminal front end say
// where the device is, when locating fails, and which address a place has, and the map
// views, location managers and geocoders that are at work hear it. Main thread only.
class LocationSimulator {
 public:
  static LocationSimulator& shared();

  // The device finds itself at the position; with an address, reverse geocoding answers it
  // for this position from now on.
  void deliverFix(double latitude, double longitude, std::optional<std::string> address = std::nullopt);
  void deliverFailure();
  void setAddress(const Coordinate& coordinate, std::string address);
  // The address known for a position, within about a decimetre.
  std::optional<std::string> addressFor(const Coordinate& coordinate) const;

  // The app's permission to use the location, as the person answered the system's prompt.
  AuthorizationStatus authorizationStatus() const { return authorization_; }
  void setAuthorizationStatus(AuthorizationStatus status) { authorization_ = status; }

  // A listener hears the source until it stops listening or is gone.
  void startListening(const std::weak_ptr<LocationListener>& listener);
  void stopListening(const LocationListener& listener);
  bool isListening(const LocationListener& listener) const;
  // Whether anyone is locating now: the system shows its location mark meanwhile.
  bool isLocationInUse() const;

  // Back to a device that knows nothing (between tests).
  void reset();

 private:
  LocationSimulator() = default;
  std::vector<std::shared_ptr<LocationListener>> liveListeners() const;

  struct Place {
    Coordinate coordinate;
    std::string address;
  };
  std::vector<std::weak_ptr<LocationListener>> listeners_;
  std::vector<Place> places_;
  AuthorizationStatus authorization_ = AuthorizationStatus::NotDetermined;
};

}  // namespace platform
