/*
 * The real clock counts steady, monotonic time from its own construction, in fractional seconds.
 */
#include "platform/foundation/Clock.h"

namespace platform {

RealClock::RealClock() : start_(std::chrono::steady_clock::now()) {}

Seconds RealClock::now() const {
  return std::chrono::duration_cast<Seconds>(std::chrono::steady_clock::now() - start_);
}

}  // namespace platform
