#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "backend/RsaKey.h"

namespace movira {

// Makes RSA PKCS#1 v1.5 signatures over SHA-1 digests with one private key; the verifier's
// counterpart.
class RsaSha1Signer {
 public:
  // The key as RsaKey reads a private key. Nothing when the text is no RSA private key.
  static std::optional<RsaSha1Signer> fromPrivateKey(std::string_view text);

  // The Base64 signature over the UTF-8 bytes of content; nothing when signing fails.
  std::optional<std::string> sign(std::string_view content) const;

 private:
  explicit RsaSha1Signer(RsaKey key) : key_(std::move(key)) {}
  RsaKey key_;
};

}  // namespace movira
