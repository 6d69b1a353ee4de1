// The payment result as the payment app returns it: the form shape, or JSON when it reads as such.
#include <cstddef>
#include <cstdint>
#include <string>

#include "backend/AlixPayResult.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const movira::AlixPayResult result(std::string(reinterpret_cast<const char*>(data), size));
  result.description();
  return 0;
}
