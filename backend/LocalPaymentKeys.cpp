/*
 * Installs generated RSA keys when neither payment key setting is set. One LocalKeys object is
 * shared by two lazy setting producers and by the payment app's verify and sign callbacks, and it
 * makes both pairs the first time any of these four runs. The merchant pair's private half feeds
 * the merchant setting, and its public half checks orders in the payment app. The service pair
 * signs results there, and its public half feeds the payment setting. After a failed generation,
 * the settings read as empty text, checks fail and signing gives nothing.
 */
#include "backend/LocalPaymentKeys.h"

#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

#include "backend/PaymentSignature.h"
#include "backend/RsaKey.h"
#include "backend/RsaSha1Signer.h"
#include "backend/RsaSha1Verifier.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/services/PaymentApp.h"

namespace movira {

namespace {

// Both pairs, made together the first time that either side asks; two key generations cost
// more than the rest of the start.
class LocalKeys {
 public:
  struct Made {
    RsaKeyPair merchant;
    RsaKeyPair service;
    std::optional<RsaSha1Verifier> merchantKey;
    std::optional<RsaSha1Signer> serviceKey;
  };

  // Nothing when no key could be made: then nothing signs or verifies.
  const std::optional<Made>& made() {
    std::call_once(once_, [this] { make(); });
    return made_;
  }

 private:
  void make() {
    try {
      Made keys{RsaKeyPair::generate(), RsaKeyPair::generate(), std::nullopt, std::nullopt};
      keys.merchantKey = RsaSha1Verifier::fromBase64PublicKey(keys.merchant.publicKeyBase64);
      keys.serviceKey = RsaSha1Signer::fromPrivateKey(keys.service.privateKeyBase64);
      // Both readers are checked before made_ is set, so the callbacks may dereference merchantKey
      // and serviceKey whenever made() holds a value.
      if (!keys.merchantKey || !keys.serviceKey) throw std::runtime_error("cannot read the keys made");
      made_ = std::move(keys);
      platform::logLine("payment: local test keys made for this run in " + std::string(kMerchantPrivateKeySetting) +
                        " and " + kPaymentPublicKeySetting);
    } catch (const std::runtime_error& failure) {
      platform::logLine(std::string("payment: no local test keys: ") + failure.what());
    }
  }

  std::once_flag once_;
  std::optional<Made> made_;
};

}  // namespace

bool useLocalPaymentKeys() {
  using platform::Settings;
  // A key set by hand on either side means real keys are in use, so nothing is generated or
  // installed.
  if (Settings::get(kMerchantPrivateKeySetting) || Settings::get(kPaymentPublicKeySetting)) return false;
  auto keys = std::make_shared<LocalKeys>();
  Settings::setMadeOnFirstRead(kMerchantPrivateKeySetting, [keys] {
    return keys->made() ? keys->made()->merchant.privateKeyBase64 : std::string();
  });
  Settings::setMadeOnFirstRead(kPaymentPublicKeySetting, [keys] {
    return keys->made() ? keys->made()->service.publicKeyBase64 : std::string();
  });
  platform::PaymentApp::shared().setService(platform::PaymentApp::Service{
      [keys](std::string_view order, std::string_view signature) {
        return keys->made() && keys->made()->merchantKey->verify(order, signature);
      },
      [keys](std::string_view result) -> std::optional<std::string> {
        if (!keys->made()) return std::nullopt;
        return keys->made()->serviceKey->sign(result);
      }});
  return true;
}

}  // namespace movira
