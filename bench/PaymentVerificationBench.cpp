// Checking a payment result's signature beside OpenSSL's check with the key already loaded.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <memory>
#include <string>

#include "backend/AlixPayResult.h"
#include "backend/Base64.h"
#include "backend/PaymentSignature.h"
#include "platform/foundation/Settings.h"
#include "support/TestKeyPair.h"

namespace {

using testsupport::TestKeyPair;

// This is the signed portion of a successful payment result. Both benchmarks check a signature
// over exactly these bytes.
const std::string kSignedPart =
    R"(partner="2088101568358171"&seller_id="xxx@alipay.com"&out_trade_no="0601100005"&subject="快递费")"
    R"(&body="快递费"&total_fee="12.00"&notify_url="http://notify.example.com"&service="mobile.securitypay.pay")"
    R"(&payment_type="1"&_input_charset="utf-8"&it_b_pay="30m"&success="true")";

void verifyResult(benchmark::State& state) {
  // The public key is set from the same shared test pair whose sign() produces signString below,
  // so the check is expected to succeed on every pass.
  platform::Settings::set(movira::kPaymentPublicKeySetting, TestKeyPair::shared().publicKeyBase64());
  // The result is built from a minimal status string, and its fields are then set directly. The
  // timed check therefore sees kSignedPart, its RSA signature and the RSA type.
  movira::AlixPayResult result(std::string("resultStatus={9000};memo={};result={}"));
  result.resultString = kSignedPart;
  result.signString = TestKeyPair::shared().sign(kSignedPart);
  result.signType = "RSA";
  for (auto _ : state) {
    if (!movira::isSignedByPaymentService(result)) state.SkipWithError("the signature did not hold");
  }
}

void verifyWithOpenSsl(benchmark::State& state) {
  // d2i_PUBKEY parses a DER public key in SubjectPublicKeyInfo form and advances cursor past it.
  const auto der = movira::base64Decode(TestKeyPair::shared().publicKeyBase64());
  const auto* cursor = reinterpret_cast<const unsigned char*>(der->data());
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(d2i_PUBKEY(nullptr, &cursor, long(der->size())),
                                                          &EVP_PKEY_free);
  // The signature is decoded from Base64 once, outside the timed loop.
  const auto signature = *movira::base64Decode(TestKeyPair::shared().sign(kSignedPart));
  for (auto _ : state) {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // A fresh context is initialised for SHA-1 on each pass, matching the digest used when
    // signing.
    EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha1(), nullptr, key.get());
    const int verified = EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                                          signature.size(), reinterpret_cast<const unsigned char*>(kSignedPart.data()),
                                          kSignedPart.size());
    // EVP_DigestVerify returns 1 only for a valid signature. It returns 0 for a mismatch and a
    // negative value for other errors.
    if (verified != 1) state.SkipWithError("the signature did not hold");
  }
}

BENCHMARK(verifyResult)->Name("verify/movira")->UseRealTime();
BENCHMARK(verifyWithOpenSsl)->Name("verify/library")->UseRealTime();

}  // namespace
