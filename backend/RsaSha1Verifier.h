#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

typedef struct evp_pkey_st EVP_PKEY;

namespace movira {

// Checks RSA PKCS#1 v1.5 signatures over SHA-1 digests with one public key.
class RsaSha1Verifier {
 public:
  // The key as Base64 text of an X.509 SubjectPublicKeyInfo, on one line without PEM
  // marker lines. Nothing when the text is no RSA public key.
  static std::optional<RsaSha1Verifier> fromBase64PublicKey(std::string_view base64);

  // True only when the Base64 signature decodes and holds for the UTF-8 bytes of content.
  bool verify(std::string_view content, std::string_view signatureBase64) const;

 private:
  explicit RsaSha1Verifier(std::shared_ptr<EVP_PKEY> key) : key_(std::move(key)) {}
  std::shared_ptr<EVP_PKEY> key_;
};

}  // namespace movira
