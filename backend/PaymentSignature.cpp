#include "backend/PaymentSignature.h"

#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "backend/RsaSha1Signer.h"
#include "backend/RsaSha1Verifier.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"

namespace movira {

namespace {

// What one key setting's text decodes to. Decoding a key costs many times a signature or a
// check, so the last one is kept beside its text and made again only when the text changes.
template <typename Made>
class KeptFromSetting {
 public:
  using Make = std::function<std::optional<Made>(std::string_view)>;
  KeptFromSetting(std::string setting, Make make) : setting_(std::move(setting)), make_(std::move(make)) {}

  // None without a usable key.
  std::shared_ptr<const Made> current() {
    const auto text = platform::Settings::get(setting_);
    std::lock_guard lock(mutex_);
    if (text != keptText_) {
      auto made = text ? make_(*text) : std::nullopt;
      kept_ = made ? std::make_shared<const Made>(std::move(*made)) : nullptr;
      keptText_ = text;
    }
    return kept_;
  }

 private:
  const std::string setting_;
  const Make make_;
  std::mutex mutex_;
  std::optional<std::string> keptText_;
  std::shared_ptr<const Made> kept_;
};

}  // namespace

std::shared_ptr<const RsaSha1Verifier> paymentServiceVerifier() {
  static KeptFromSetting<RsaSha1Verifier> kept(kPaymentPublicKeySetting, &RsaSha1Verifier::fromBase64PublicKey);
  return kept.current();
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
  static KeptFromSetting<RsaSha1Signer> kept(kMerchantPrivateKeySetting, &RsaSha1Signer::fromPrivateKey);
  const auto signer = kept.current();
  if (!signer) {
    platform::logLine(std::string(kMerchantPrivateKeySetting) + " holds no RSA private key; orders cannot be signed");
    return std::nullopt;
  }
  return signer->sign(order);
}

}  // namespace movira
