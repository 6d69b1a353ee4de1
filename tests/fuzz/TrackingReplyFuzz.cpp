// The tracking service's XML reply as the tracking screen reads it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "info/ExpressReply.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (const auto records = movira::readExpressReply(std::string_view(reinterpret_cast<const char*>(data), size))) {
    records->shownText();
  }
  return 0;
}
