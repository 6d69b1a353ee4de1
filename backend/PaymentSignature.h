#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "backend/AlixPayResult.h"

namespace movira {

// The setting that holds the payment service's public key: Base64 of an X.509
// SubjectPublicKeyInfo on one line.
inline constexpr const char* kPaymentPublicKeySetting = "MOVIRA_ALIPAY_PUBLIC_KEY";
// The setting that holds the merchant's private key: Base64 of a PKCS#8 PrivateKeyInfo on
// one line, or PEM.
inline constexpr const char* kMerchantPrivateKeySetting = "MOVIRA_ALIPAY_PRIVATE_KEY";
// The only sign type that the payment service and the app use.
inline constexpr std::string_view kPaymentSignType = "RSA";

class RsaSha1Verifier;

// The verifier of the key that the setting holds now; none without a usable key. The key is
// decoded once for each text that the setting takes.
std::shared_ptr<const RsaSha1Verifier> paymentServiceVerifier();

// Whether the result's signed part carries the payment service's RSA signature. Without a
// usable key nothing verifies.
bool isSignedByPaymentService(const AlixPayResult& result);

// The merchant's Base64 signature over the order; nothing without a usable key or when
// signing fails. The key is decoded once for each text that its setting takes.
std::optional<std::string> signAsMerchant(std::string_view order);

}  // namespace movira
