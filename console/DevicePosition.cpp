/*
 * Holds the device's last fix for the location simulator. moveTo records it, lose clears it and
 * reports a failure, and deliver re-sends it only while location is in use.
 */
#include "console/DevicePosition.h"

#include "platform/services/LocationSimulator.h"

namespace movira {

void DevicePosition::moveTo(const platform::Coordinate& coordinate, std::optional<std::string> address) {
  position_ = coordinate;
  platform::LocationSimulator::shared().deliverFix(coordinate.latitude, coordinate.longitude, std::move(address));
}

void DevicePosition::lose() {
  position_.reset();
  platform::LocationSimulator::shared().deliverFailure();
}

void DevicePosition::deliver() const {
  auto& source = platform::LocationSimulator::shared();
  if (position_ && source.isLocationInUse()) source.deliverFix(position_->latitude, position_->longitude);
}

}  // namespace movira
