#include "platform/services/PaymentKit.h"

#include "platform/foundation/RunLoop.h"
#include "platform/services/PaymentApp.h"

namespace platform {

PaymentKit& PaymentKit::shared() {
  static PaymentKit kit;
  return kit;
}

void PaymentKit::payOrder(const std::string& orderString, const std::string& fromScheme, ResultCallback callback) {
  assertMainThread();
  PaymentApp::shared().take({orderString, fromScheme, std::move(callback)});
}

}  // namespace platform
