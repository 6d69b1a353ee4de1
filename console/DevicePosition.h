#pragma once

#include <optional>
#include <string>

#include "platform/services/MapTypes.h"

namespace movira {

// Where the simulated device is. While it knows its position, whoever locates finds it: the
// console hands the position to the location source after every command.
class DevicePosition {
 public:
  explicit DevicePosition(std::optional<platform::Coordinate> start = std::nullopt) : position_(start) {}

  // The device is here now (and reverse geocoding answers the address for this place).
  void moveTo(const platform::Coordinate& coordinate, std::optional<std::string> address);
  // Locating fails; nobody finds the device until it is moved again.
  void lose();
  // Hands the known position to whoever is locating now.
  void deliver() const;

  const std::optional<platform::Coordinate>& position() const { return position_; }

 private:
  std::optional<platform::Coordinate> position_;
};

}  // namespace movira
