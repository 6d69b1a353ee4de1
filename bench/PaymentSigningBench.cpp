// Signing an order as the merchant beside OpenSSL's signature with the key already loaded.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <string>

#include "backend/Base64.h"
#include "backend/PaymentSignature.h"
#include "backend/RsaKey.h"
#include "platform/foundation/Settings.h"

namespace {

// Both benchmarks sign exactly these bytes, so their timings cover identical input.
const std::string kOrder =
    R"(partner="2088101568358171"&seller_id="xxx@alipay.com"&out_trade_no="0601100005"&subject="快递费")"
    R"(&body="快递费"&total_fee="12.00"&notify_url="http%3A%2F%2Fnotify.example.com"&service="mobile.securitypay.pay")"
    R"(&payment_type="1"&_input_charset="utf-8"&it_b_pay="30m"&show_url="m.alipay.com")";

// The key pair is generated once, on first use, and shared. Key generation therefore falls outside
// both timed loops.
const movira::RsaKeyPair& merchantKeys() {
  static const movira::RsaKeyPair pair = movira::RsaKeyPair::generate();
  return pair;
}

void signOrder(benchmark::State& state) {
  // The key is placed in the settings before the loop, so every timed call finds it already set.
  platform::Settings::set(movira::kMerchantPrivateKeySetting, merchantKeys().privateKeyBase64);
  for (auto _ : state) {
    const auto signature = movira::signAsMerchant(kOrder);
    if (!signature) state.SkipWithError("the order was not signed");
    // This keeps the optimizer from discarding the signature.
    benchmark::DoNotOptimize(signature);
  }
}

void signWithOpenSsl(benchmark::State& state) {
  // The same private key is decoded from Base64 to DER. d2i_AutoPrivateKey works out the key type
  // itself and moves cursor past the bytes it parsed.
  const auto der = movira::base64Decode(merchantKeys().privateKeyBase64);
  const auto* cursor = reinterpret_cast<const unsigned char*>(der->data());
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(d2i_AutoPrivateKey(nullptr, &cursor, long(der->size())),
                                                          &EVP_PKEY_free);
  const auto* bytes = reinterpret_cast<const unsigned char*>(kOrder.data());
  // The buffer is sized by EVP_PKEY_get_size, the largest signature this key can produce, and is
  // allocated once outside the loop.
  std::string signature(EVP_PKEY_get_size(key.get()), '\0');
  for (auto _ : state) {
    // A fresh context is made on each pass, so every signature starts from a newly initialised
    // SHA-1 digest.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // EVP_DigestSign writes the actual signature length back into length, so it is reset to the
    // full buffer size on every pass.
    std::size_t length = signature.size();
    if (EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha1(), nullptr, key.get()) != 1 ||
        EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &length, bytes,
                       kOrder.size()) != 1) {
      state.SkipWithError("the order was not signed");
    }
    benchmark::DoNotOptimize(signature);
  }
}

BENCHMARK(signOrder)->Name("sign/movira")->UseRealTime();
BENCHMARK(signWithOpenSsl)->Name("sign/library")->UseRealTime();

}  // namespace
