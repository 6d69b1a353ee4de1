/*
 * Keeps the prefix that platform::utf16Prefix allows for kLoggedCharacters, adds "…" only when
 * something was cut, and always appends the full byte size.
 */
#include "backend/LogExcerpt.h"

#include "platform/foundation/Text.h"

namespace movira {

std::string logExcerpt(std::string_view text) {
  const std::string_view shown = platform::utf16Prefix(text, kLoggedCharacters);
  std::string line(shown);
  if (shown.size() < text.size()) line += "…";
  return line + " (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace movira
