#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

using Json = nlohmann::json;

// The most objects and arrays that a reply may nest inside one another.
inline constexpr int kJsonMaxDepth = 512;

// Strict reading of a reply: the top level must be an object or an array; an empty text,
// a text that is not JSON, a bare value at the top level, or one nested deeper than
// kJsonMaxDepth reads as nothing.
std::optional<Json> readJsonStrict(std::string_view bytes);

}  // namespace platform
