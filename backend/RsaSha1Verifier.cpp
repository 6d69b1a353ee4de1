/*
 * Checks Base64 signatures against an RSA public key read by rsaPublicKeyFromBase64, through
 * OpenSSL's one-shot SHA-1 digest verify; every failure along the way answers false.
 */
#include "backend/RsaSha1Verifier.h"

#include <openssl/evp.h>

#include "backend/Base64.h"
#include "backend/RsaKey.h"

namespace movira {

std::optional<RsaSha1Verifier> RsaSha1Verifier::fromBase64PublicKey(std::string_view base64) {
  auto key = rsaPublicKeyFromBase64(base64);
  if (!key) return std::nullopt;
  return RsaSha1Verifier(std::move(key));
}

bool RsaSha1Verifier::verify(std::string_view content, std::string_view signatureBase64) const {
  const auto signature = base64Decode(signatureBase64);
  // Signature text that does not decode, or decodes to nothing, is refused before any OpenSSL
  // context is made.
  if (!signature || signature->empty()) return false;
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!ctx) return false;
  if (EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha1(), nullptr, key_.get()) != 1) return false;
  // Only a return of exactly 1 counts: 0 for a wrong signature and negative values for errors both
  // give false.
  return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature->data()), signature->size(),
                          reinterpret_cast<const unsigned char*>(content.data()), content.size()) == 1;
}

}  // namespace movira
