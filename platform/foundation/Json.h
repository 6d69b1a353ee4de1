#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

using Json = nlohmann::json;

// Strict reading of a reply: the top level must be an object or an array; an empty text,
// a text that is not JSON, or a bare value at the top level reads as nothing.
std::optional<Json> readJsonStrict(std::string_view bytes);

}  // namespace platform
