#pragma once

#include <optional>
#include <string>

namespace platform {

// A position in degrees.
struct Coordinate {
  double latitude = 0;
  double longitude = 0;
};

// The map's record for a pin: where it stands, and the call-out's title and subtitle.
class PointAnnotation {
 public:
  virtual ~PointAnnotation() = default;

  Coordinate coordinate;
  std::optional<std::string> title, subtitle;
};

}  // namespace platform
