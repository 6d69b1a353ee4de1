/*
 * Records each number passed to call, in order, on the main thread; nothing is dialled.
 */
#include "platform/services/Telephony.h"

#include "platform/foundation/RunLoop.h"

namespace platform {

Telephony& Telephony::shared() {
  static Telephony instance;
  return instance;
}

void Telephony::call(const std::string& number) {
  assertMainThread();
  calls_.push_back(number);
}

}  // namespace platform
