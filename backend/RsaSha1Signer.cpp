/*
 * Signs text with an RSA private key read by rsaPrivateKeyFromText, using SHA-1 through OpenSSL's
 * one-shot digest sign, and returns the signature as Base64.
 */
#include "backend/RsaSha1Signer.h"

#include <openssl/evp.h>

#include "backend/Base64.h"

namespace movira {

std::optional<RsaSha1Signer> RsaSha1Signer::fromPrivateKey(std::string_view text) {
  auto key = rsaPrivateKeyFromText(text);
  if (!key) return std::nullopt;
  return RsaSha1Signer(std::move(key));
}

std::optional<std::string> RsaSha1Signer::sign(std::string_view content) const {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha1(), nullptr, key_.get()) != 1) return std::nullopt;
  const auto* bytes = reinterpret_cast<const unsigned char*>(content.data());
  std::size_t length = 0;
  // This first call, with a null buffer, only reports the largest signature size. The second call
  // fills the buffer, and the string is then cut to the length actually written.
  if (EVP_DigestSign(ctx.get(), nullptr, &length, bytes, content.size()) != 1) return std::nullopt;
  std::string signature(length, '\0');
  if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &length, bytes, content.size()) !=
      1) {
    return std::nullopt;
  }
  signature.resize(length);
  return base64Encode(signature);
}

}  // namespace movira
