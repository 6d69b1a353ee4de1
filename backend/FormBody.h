#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "backend/Types.h"

namespace movira {

inline constexpr std::string_view kFormContentType = "application/x-www-form-urlencoded";

// The body of every back-end request: "key=value" pairs in the given order joined by "&".
// Each value is percent-encoded as UTF-8 so that "&", "=", "+" and "%" reach the server as
// typed; an absent value is sent as an empty one. Keys are sent as they are.
std::string formBody(std::initializer_list<std::pair<std::string_view, Text>> fields);

}  // namespace movira
