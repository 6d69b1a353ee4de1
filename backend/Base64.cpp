/*
 * Wraps OpenSSL's EVP block coder for standard Base64 with padding. Decoding first rejects any
 * character outside the alphabet, padding and whitespace. It then runs one update and a final step
 * and gives nothing if either fails. Encoding writes a single unbroken line.
 */
#include "backend/Base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <memory>

namespace movira {

namespace {

bool isBase64Text(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
         c == '=' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::optional<std::string> base64Decode(std::string_view text) {
  // OpenSSL's decoder takes "-" as the end of the data and drops what follows it.
  if (!std::all_of(text.begin(), text.end(), isBase64Text)) return std::nullopt;
  std::unique_ptr<EVP_ENCODE_CTX, decltype(&EVP_ENCODE_CTX_free)> ctx(EVP_ENCODE_CTX_new(), &EVP_ENCODE_CTX_free);
  if (!ctx) return std::nullopt;
  EVP_DecodeInit(ctx.get());
  // Room for three bytes per four characters, plus slack for the group the update holds back until
  // the final step. For example, 8 characters reserve 9 bytes, and the string is resized
  // afterwards to the count actually produced.
  std::string out(text.size() / 4 * 3 + 3, '\0');
  auto* dest = reinterpret_cast<unsigned char*>(out.data());
  int produced = 0;
  if (EVP_DecodeUpdate(ctx.get(), dest, &produced, reinterpret_cast<const unsigned char*>(text.data()),
                       static_cast<int>(text.size())) < 0) {
    return std::nullopt;
  }
  int tail = 0;
  // A leftover group shorter than four characters fails here.
  if (EVP_DecodeFinal(ctx.get(), dest + produced, &tail) != 1) return std::nullopt;
  out.resize(static_cast<std::size_t>(produced + tail));
  return out;
}

std::string base64Encode(std::string_view bytes) {
  // Four characters per started group of three, plus one for the NUL that EVP_EncodeBlock writes.
  // For example, 5 bytes reserve 8 + 1, and the resize drops the NUL.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                      reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(written));
  return out;
}

}  // namespace movira
