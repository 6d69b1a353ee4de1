#pragma once

#include <map>
#include <string>

#include "backend/Types.h"

namespace movira {

// The merchant's configuration, read from these settings when an order is made.
inline constexpr const char* kAlipayPartnerSetting = "MOVIRA_ALIPAY_PARTNER";
inline constexpr const char* kAlipaySellerSetting = "MOVIRA_ALIPAY_SELLER";
// Kept in its already-escaped form (":" as "%3A", "/" as "%2F").
inline constexpr const char* kAlipayNotifyUrlSetting = "MOVIRA_ALIPAY_NOTIFY_URL";
// The web address that an order carries as return_url and show_url unless set.
inline constexpr const char* kAlipayReturnUrlSetting = "MOVIRA_ALIPAY_RETURN_URL";

// One payment order for the payment service; description() is its order string.
class AlixPayOrder {
 public:
  Text partner;
  Text seller;
  Text tradeNO;
  Text productName;
  Text productDescription;
  Text amount;
  Text notifyURL;
  Text serviceName;
  Text inputCharset;
  Text paymentType;
  Text returnUrl;
  Text itBPay;
  Text showUrl;
  // Never written into the order string.
  Text appName;
  Text bizType;

  const std::map<std::string, std::string>& extraParams() const { return extraParams_; }

  // key="value" pairs joined by "&", the values written as they are.
  std::string description() const;

 private:
  std::map<std::string, std::string> extraParams_;
};

}  // namespace movira
