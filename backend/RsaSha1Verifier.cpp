#include "backend/RsaSha1Verifier.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include "backend/Base64.h"

namespace movira {

std::optional<RsaSha1Verifier> RsaSha1Verifier::fromBase64PublicKey(std::string_view base64) {
  const auto der = base64Decode(base64);
  if (!der || der->empty()) return std::nullopt;
  const auto* begin = reinterpret_cast<const unsigned char*>(der->data());
  const auto* cursor = begin;
  EVP_PKEY* key = d2i_PUBKEY(nullptr, &cursor, static_cast<long>(der->size()));
  if (!key) return std::nullopt;
  std::shared_ptr<EVP_PKEY> owned(key, &EVP_PKEY_free);
  // Bytes after the structure mean the text was not one key.
  if (cursor != begin + der->size() || EVP_PKEY_base_id(key) != EVP_PKEY_RSA) return std::nullopt;
  return RsaSha1Verifier(std::move(owned));
}

bool RsaSha1Verifier::verify(std::string_view content, std::string_view signatureBase64) const {
  const auto signature = base64Decode(signatureBase64);
  if (!signature || signature->empty()) return false;
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!ctx) return false;
  if (EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha1(), nullptr, key_.get()) != 1) return false;
  return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature->data()), signature->size(),
                          reinterpret_cast<const unsigned char*>(content.data()), content.size()) == 1;
}

}  // namespace movira
