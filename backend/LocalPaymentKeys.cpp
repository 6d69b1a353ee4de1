#include "backend/LocalPaymentKeys.h"

#include <string>

#include "backend/PaymentSignature.h"
#include "backend/RsaKey.h"
#include "backend/RsaSha1Signer.h"
#include "backend/RsaSha1Verifier.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/services/PaymentApp.h"

namespace movira {

bool useLocalPaymentKeys() {
  using platform::Settings;
  if (Settings::get(kMerchantPrivateKeySetting) || Settings::get(kPaymentPublicKeySetting)) return false;
  const RsaKeyPair merchant = RsaKeyPair::generate();
  const RsaKeyPair service = RsaKeyPair::generate();
  const auto merchantKey = RsaSha1Verifier::fromBase64PublicKey(merchant.publicKeyBase64);
  const auto serviceKey = RsaSha1Signer::fromPrivateKey(service.privateKeyBase64);
  if (!merchantKey || !serviceKey) return false;
  Settings::set(kMerchantPrivateKeySetting, merchant.privateKeyBase64);
  Settings::set(kPaymentPublicKeySetting, service.publicKeyBase64);
  platform::PaymentApp::shared().setService(platform::PaymentApp::Service{
      [merchantKey](std::string_view order, std::string_view signature) {
        return merchantKey->verify(order, signature);
      },
      [serviceKey](std::string_view result) { return serviceKey->sign(result); }});
  platform::logLine("payment: local test keys made for this run in " + std::string(kMerchantPrivateKeySetting) +
                    " and " + kPaymentPublicKeySetting);
  return true;
}

}  // namespace movira
