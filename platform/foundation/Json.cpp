#include "platform/foundation/Json.h"

namespace platform {

std::optional<Json> readJsonStrict(std::string_view bytes) {
  // Copying, comparing and writing a value recurse once per level: a reply nested deeper
  // than kJsonMaxDepth would overflow the stack later, so it reads as nothing instead.
  bool tooDeep = false;
  const auto guard = [&tooDeep](int depth, Json::parse_event_t event, const Json&) {
    const bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
    if (opens && depth >= kJsonMaxDepth) tooDeep = true;
    return !tooDeep;
  };
  Json value = Json::parse(bytes, guard, /*allow_exceptions=*/false);
  if (tooDeep || value.is_discarded() || !(value.is_object() || value.is_array())) return std::nullopt;
  return value;
}

}  // namespace platform
