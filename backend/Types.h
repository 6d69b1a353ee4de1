#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/services/MapTypes.h"

namespace movira {

using Text = std::optional<std::string>;  // absent differs from empty
using Json = nlohmann::json;
using platform::Coordinate;

}  // namespace movira
