#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace movira {

// Standard alphabet with "=" padding, as the payment service uses it. Line breaks, tabs and spaces
// are skipped; any other character outside the alphabet, or a truncated group, gives nothing.
std::optional<std::string> base64Decode(std::string_view text);

// The bytes in the same alphabet, with "=" padding and no line breaks.
std::string base64Encode(std::string_view bytes);

}  // namespace movira
