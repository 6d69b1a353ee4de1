#include "platform/foundation/Json.h"

namespace platform {

std::optional<Json> readJsonStrict(std::string_view bytes) {
  Json value = Json::parse(bytes, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded() || !(value.is_object() || value.is_array())) return std::nullopt;
  return value;
}

}  // namespace platform
