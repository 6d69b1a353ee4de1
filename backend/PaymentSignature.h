#pragma once

#include "backend/AlixPayResult.h"

namespace movira {

// The setting that holds the payment service's public key: Base64 of an X.509
// SubjectPublicKeyInfo on one line.
inline constexpr const char* kPaymentPublicKeySetting = "MOVIRA_ALIPAY_PUBLIC_KEY";

// Whether the result's signed part carries the payment service's signature. Without a
// usable key nothing verifies.
bool isSignedByPaymentService(const AlixPayResult& result);

}  // namespace movira
