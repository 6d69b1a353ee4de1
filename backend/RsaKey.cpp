/*
 * Turns key text into OpenSSL EVP_PKEY handles, held by shared pointers that free them with
 * EVP_PKEY_free, and turns a newly made key back into one-line Base64 DER. Public keys go from
 * Base64 to DER through fromDer and d2i_PUBKEY. Private keys go through fromPem when the text
 * holds a PEM marker, and otherwise through fromDer with d2i_AutoPrivateKey. Both readers refuse
 * any key whose base type is not RSA.
 */
#include "backend/RsaKey.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <optional>
#include <stdexcept>

#include "backend/Base64.h"

namespace movira {

namespace {

// Only the start of a PEM header is looked for, so text with any PEM label goes to the PEM reader.
constexpr std::string_view kPemMarker = "-----BEGIN";

// The DER bytes read by one of OpenSSL's d2i functions; bytes after the structure mean the
// text was not one key.
template <typename Read>
RsaKey fromDer(const std::optional<std::string>& der, Read read) {
  if (!der || der->empty()) return nullptr;
  const auto* begin = reinterpret_cast<const unsigned char*>(der->data());
  const auto* cursor = begin;
  RsaKey key(read(&cursor, static_cast<long>(der->size())), &EVP_PKEY_free);
  // The cursor must stop exactly at the end. If 300 decoded bytes hold a 294-byte key, the cursor
  // stops at begin + 294 and the key is refused.
  if (!key || cursor != begin + der->size() || EVP_PKEY_base_id(key.get()) != EVP_PKEY_RSA) return nullptr;
  return key;
}

RsaKey fromPem(std::string_view pem) {
  std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), &BIO_free);
  if (!bio) return nullptr;
  RsaKey key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr), &EVP_PKEY_free);
  if (!key || EVP_PKEY_base_id(key.get()) != EVP_PKEY_RSA) return nullptr;
  return key;
}

template <typename Write>
std::string derBase64(EVP_PKEY* key, Write write) {
  unsigned char* der = nullptr;
  const int length = write(key, &der);
  // With der null, write allocates the buffer itself and returns its byte count; zero or a
  // negative count means nothing was written.
  if (length <= 0) throw std::runtime_error("cannot write an RSA key");
  std::string text = base64Encode(std::string_view(reinterpret_cast<const char*>(der), static_cast<std::size_t>(length)));
  OPENSSL_free(der);
  return text;
}

}  // namespace

RsaKey rsaPublicKeyFromBase64(std::string_view base64) {
  return fromDer(base64Decode(base64),
                 [](const unsigned char** cursor, long length) { return d2i_PUBKEY(nullptr, cursor, length); });
}

RsaKey rsaPrivateKeyFromText(std::string_view text) {
  // Text with the marker anywhere in it is read only as PEM; when that fails, the Base64 path is
  // not tried.
  if (text.find(kPemMarker) != std::string_view::npos) return fromPem(text);
  return fromDer(base64Decode(text), [](const unsigned char** cursor, long length) {
    return d2i_AutoPrivateKey(nullptr, cursor, length);
  });
}

RsaKeyPair RsaKeyPair::generate(unsigned bits) {
  const RsaKey key(EVP_RSA_gen(bits), &EVP_PKEY_free);
  if (!key) throw std::runtime_error("cannot make an RSA key");
  return {derBase64(key.get(),
                    [](EVP_PKEY* k, unsigned char** out) {
                      // The PKCS#8 structure is freed when the lambda returns, so only its DER
                      // encoding leaves it. A failed conversion gives -1, which derBase64 turns
                      // into a throw.
                      std::unique_ptr<PKCS8_PRIV_KEY_INFO, decltype(&PKCS8_PRIV_KEY_INFO_free)> info(
                          EVP_PKEY2PKCS8(k), &PKCS8_PRIV_KEY_INFO_free);
                      return info ? i2d_PKCS8_PRIV_KEY_INFO(info.get(), out) : -1;
                    }),
          derBase64(key.get(), [](EVP_PKEY* k, unsigned char** out) { return i2d_PUBKEY(k, out); })};
}

}  // namespace movira
