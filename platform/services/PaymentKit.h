#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The payment service's kit inside the app: hands a signed order to the payment app. The
// payment app comes back through the app's URL scheme with the host "safepay"; a result
// that the kit itself settles reaches the callback instead. Main thread only.
class PaymentKit {
 public:
  using ResultCallback = std::function<void(const std::string& resultText)>;

  static PaymentKit& shared();

  // The signed order string, the scheme of the URLs through which the app is reached again,
  // and the callback for the kit's own results.
  void payOrder(const std::string& orderString, const std::string& fromScheme, ResultCallback callback);
};

// The value of the pair key="value" in an order as the payment service writes it (an order
// string, or the signed part of a payment result); nothing when there is no such pair.
std::optional<std::string> valueInOrder(std::string_view orderText, std::string_view key);

}  // namespace platform
