/*
 * Writes a payment order as its order string: fixed keys in a set order with their defaults, then
 * any extra parameters.
 */
#include "orders/AlixPayOrder.h"

#include <initializer_list>
#include <utility>

#include "platform/foundation/Settings.h"

namespace movira {

namespace {

// Puts "&" before every pair but the first and quotes the value without escaping it, giving
// partner="p"&seller_id="s".
void appendPair(std::string& out, std::string_view key, std::string_view value) {
  if (!out.empty()) out += '&';
  out.append(key).append("=\"").append(value).append("\"");
}

}  // namespace

std::string AlixPayOrder::description() const {
  // Read once per call. An unset return_url or show_url falls back to this value, which is empty
  // when the setting is absent.
  const std::string defaultUrl = platform::Settings::get(kAlipayReturnUrlSetting, "");
  const std::initializer_list<std::pair<const char*, std::string>> pairs = {
      {"partner", partner.value_or("")},
      {"seller_id", seller.value_or("")},
      {"out_trade_no", tradeNO.value_or("")},
      {"subject", productName.value_or("")},
      {"body", productDescription.value_or("")},
      {"total_fee", amount.value_or("")},
      {"notify_url", notifyURL.value_or("")},
      {"service", serviceName.value_or("mobile.securitypay.pay")},
      {"_input_charset", inputCharset.value_or("utf-8")},
      {"payment_type", paymentType.value_or("1")},
      {"return_url", returnUrl.value_or(defaultUrl)},
      {"it_b_pay", itBPay.value_or("1d")},
      {"show_url", showUrl.value_or(defaultUrl)},
  };
  std::string out;
  for (const auto& [key, value] : pairs) appendPair(out, key, value);
  // The extra parameters come after the fixed pairs, in the map's key order; a key that repeats a
  // fixed one is written twice.
  for (const auto& [key, value] : extraParams_) appendPair(out, key, value);
  return out;
}

}  // namespace movira
