#pragma once

#include "backend/Types.h"
#include "platform/services/MapTypes.h"

namespace movira {

// A courier near the customer, placed on the map as a pin.
class XYZPointAnnotation : public platform::PointAnnotation {
 public:
  Text empName, compayName, empTel;
};

}  // namespace movira
