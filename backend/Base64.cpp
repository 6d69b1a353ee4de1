#include "backend/Base64.h"

#include <openssl/evp.h>

#include <memory>

namespace movira {

std::optional<std::string> base64Decode(std::string_view text) {
  std::unique_ptr<EVP_ENCODE_CTX, decltype(&EVP_ENCODE_CTX_free)> ctx(EVP_ENCODE_CTX_new(), &EVP_ENCODE_CTX_free);
  if (!ctx) return std::nullopt;
  EVP_DecodeInit(ctx.get());
  std::string out(text.size() / 4 * 3 + 3, '\0');
  auto* dest = reinterpret_cast<unsigned char*>(out.data());
  int produced = 0;
  if (EVP_DecodeUpdate(ctx.get(), dest, &produced, reinterpret_cast<const unsigned char*>(text.data()),
                       static_cast<int>(text.size())) < 0) {
    return std::nullopt;
  }
  int tail = 0;
  if (EVP_DecodeFinal(ctx.get(), dest + produced, &tail) != 1) return std::nullopt;
  out.resize(static_cast<std::size_t>(produced + tail));
  return out;
}

}  // namespace movira
