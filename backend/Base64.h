#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace movira {

// Standard alphabet with "=" padding, as the payment service uses it. Line breaks, tabs and spaces
// are skipped; any other character outside the alphabet, or a truncated group, gives nothing.
std::optional<std::string> base64Decode(std::string_view text);

}  // namespace movira
