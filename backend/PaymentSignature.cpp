#include "backend/PaymentSignature.h"

#include <mutex>
#include <optional>
#include <string>

#include "backend/RsaSha1Signer.h"
#include "backend/RsaSha1Verifier.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"

namespace movira {

std::shared_ptr<const RsaSha1Verifier> paymentServiceVerifier() {
  // Decoding the key costs many times a check, so the last key is kept beside its text.
  static std::mutex mutex;
  static std::optional<std::string> keptText;
  static std::shared_ptr<const RsaSha1Verifier> kept;
  static const std::string setting = kPaymentPublicKeySetting;
  const auto text = platform::Settings::get(setting);
  std::lock_guard lock(mutex);
  if (text != keptText) {
    auto verifier = text ? RsaSha1Verifier::fromBase64PublicKey(*text) : std::nullopt;
    kept = verifier ? std::make_shared<const RsaSha1Verifier>(std::move(*verifier)) : nullptr;
    keptText = text;
  }
  return kept;
}

bool isSignedByPaymentService(const AlixPayResult& result) {
  if (!result.resultString || !result.signString || result.signType != kPaymentSignType) return false;
  const auto verifier = paymentServiceVerifier();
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
