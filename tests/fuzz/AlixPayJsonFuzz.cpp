// The JSON shape of the payment result with a success status, so every input reaches the cut of
// its signed part, sign type and signature.
#include <cstddef>
#include <cstdint>
#include <string>

#include "backend/AlixPayResult.h"
#include "platform/foundation/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const platform::Json shape = {
      {"memo", {{"ResultStatus", "9000"}, {"memo", ""}, {"result", std::string(reinterpret_cast<const char*>(data), size)}}}};
  const movira::AlixPayResult result(shape.dump(-1, ' ', false, platform::Json::error_handler_t::replace));
  result.description();
  return 0;
}
