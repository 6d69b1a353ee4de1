#include "backend/PaymentSignature.h"

#include "backend/RsaSha1Signer.h"
#include "backend/RsaSha1Verifier.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"

namespace movira {

bool isSignedByPaymentService(const AlixPayResult& result) {
  if (!result.resultString || !result.signString || result.signType != kPaymentSignType) return false;
  const auto key = platform::Settings::get(kPaymentPublicKeySetting);
  const auto verifier = key ? RsaSha1Verifier::fromBase64PublicKey(*key) : std::nullopt;
  if (!verifier) {
    platform::logLine(std::string(kPaymentPublicKeySetting) +
                      " holds no RSA public key; payment results cannot be verified");
    return false;
  }
  return verifier->verify(*result.resultString, *result.signString);
}

std::optional<std::string> signAsMerchant(std::string_view order) {
  const auto key = platform::Settings::get(kMerchantPrivateKeySetting);
  const auto signer = key ? RsaSha1Signer::fromPrivateKey(*key) : std::nullopt;
  if (!signer) {
    platform::logLine(std::string(kMerchantPrivateKeySetting) + " holds no RSA private key; orders cannot be signed");
    return std::nullopt;
  }
  return signer->sign(order);
}

}  // namespace movira
