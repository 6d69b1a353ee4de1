#pragma once

// An RSA key pair made at run time for tests that sign what the payment service would sign.
// Header only: only test programs that link OpenSSL include it.

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace testsupport {

class TestKeyPair {
 public:
  // One 1024-bit key per test program, as the payment service uses.
  static const TestKeyPair& shared() {
    static const TestKeyPair pair;
    return pair;
  }
  // A second key, for signatures that must not verify.
  static const TestKeyPair& other() {
    static const TestKeyPair pair;
    return pair;
  }

  // Base64 of the SubjectPublicKeyInfo, on one line.
  std::string publicKeyBase64() const {
    unsigned char* der = nullptr;
    const int length = i2d_PUBKEY(key_.get(), &der);
    if (length <= 0) throw std::runtime_error("cannot write the public key");
    std::string text = base64(std::string_view(reinterpret_cast<const char*>(der), static_cast<size_t>(length)));
    OPENSSL_free(der);
    return text;
  }

  // Base64 of the RSA PKCS#1 v1.5 signature over the SHA-1 digest of the bytes.
  std::string sign(std::string_view bytes) const {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    size_t length = 0;
    if (EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha1(), nullptr, key_.get()) != 1 ||
        EVP_DigestSign(ctx.get(), nullptr, &length, reinterpret_cast<const unsigned char*>(bytes.data()),
                       bytes.size()) != 1) {
      throw std::runtime_error("cannot sign");
    }
    std::string signature(length, '\0');
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                       reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) != 1) {
      throw std::runtime_error("cannot sign");
    }
    signature.resize(length);
    return base64(signature);
  }

 private:
  TestKeyPair() : key_(EVP_RSA_gen(1024), &EVP_PKEY_free) {
    if (!key_) throw std::runtime_error("cannot make an RSA key");
  }

  static std::string base64(std::string_view bytes) {
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(written));
    return out;
  }

  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key_;
};

}  // namespace testsupport
