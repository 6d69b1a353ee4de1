#pragma once

#include <memory>
#include <string>
#include <string_view>

typedef struct evp_pkey_st EVP_PKEY;

namespace movira {

using RsaKey = std::shared_ptr<EVP_PKEY>;

// Base64 of an X.509 SubjectPublicKeyInfo on one line. Nothing when the text is not exactly
// one RSA public key.
RsaKey rsaPublicKeyFromBase64(std::string_view base64);

// Base64 of a PKCS#8 PrivateKeyInfo on one line, as the merchant's key is given, or the same
// in PEM. Nothing when the text is no RSA private key.
RsaKey rsaPrivateKeyFromText(std::string_view text);

// A fresh key pair in the forms above, for a run that has no keys of its own.
struct RsaKeyPair {
  std::string privateKeyBase64;
  std::string publicKeyBase64;

  // Throws std::runtime_error when no key can be made.
  static RsaKeyPair generate(unsigned bits = 1024);
};

}  // namespace movira
