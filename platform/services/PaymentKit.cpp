/*
 * Hands a signed order to the shared payment app on the main thread, and pulls a quoted value out
 * of an order's key="value" pairs.
 */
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

std::optional<std::string> valueInOrder(std::string_view orderText, std::string_view key) {
  const std::string opening = std::string(key) + "=\"";
  for (std::size_t at = orderText.find(opening); at != std::string_view::npos; at = orderText.find(opening, at + 1)) {
    // A match counts only at the text's start or right after '&', so for key sign the text
    // xsign="1" is skipped and the search goes on.
    if (at != 0 && orderText[at - 1] != '&') continue;
    const std::size_t start = at + opening.size();
    const std::size_t close = orderText.find('"', start);
    // An opening quote with no closing quote gives nothing rather than the rest of the text.
    if (close == std::string_view::npos) return std::nullopt;
    return std::string(orderText.substr(start, close - start));
  }
  return std::nullopt;
}

}  // namespace platform
