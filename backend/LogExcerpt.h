#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace movira {

// The most characters of an outside text that one log line carries.
inline constexpr std::size_t kLoggedCharacters = 300;

// A reply as a log line carries it: at most its first kLoggedCharacters characters ("…" when
// more follow) and its size in bytes, so that a large reply cannot flood the log.
std::string logExcerpt(std::string_view text);

}  // namespace movira
