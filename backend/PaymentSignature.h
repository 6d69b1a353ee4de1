#pragma once

#include <memory>

#include "backend/AlixPayResult.h"

namespace movira {

// The setting that holds the payment service's public key: Base64 of an X.509
// SubjectPublicKeyInfo on one line.
inline constexpr const char* kPaymentPublicKeySetting = "MOVIRA_ALIPAY_PUBLIC_KEY";

class RsaSha1Verifier;

// The verifier of the key that the setting holds now; none without a usable key. The key is
// decoded once for each text that the setting takes.
std::shared_ptr<const RsaSha1Verifier> paymentServiceVerifier();

// Whether the result's signed part carries the payment service's signature. Without a
// usable key nothing verifies.
bool isSignedByPaymentService(const AlixPayResult& result);

}  // namespace movira
