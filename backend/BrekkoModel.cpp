/*
 * Reads the zero-address reachability flags; missing flags, or a connection still to be set up,
 * mean no network.
 */
#include "backend/BrekkoModel.h"

#include "platform/services/NetworkReachability.h"

namespace movira {

bool BrekkoModel::connectedToNetWork() const {
  const auto flags = platform::NetworkReachability::zeroAddressFlags();
  return flags && flags->reachable && !flags->connectionRequired;
}

}  // namespace movira
