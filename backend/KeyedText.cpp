/*
 * Accepts a handed-over std::string or Text as text; any other stored type throws, and the message
 * names only the key.
 */
#include "backend/KeyedText.h"

#include <stdexcept>

namespace movira {

Text keyedText(const std::string& key, const std::any& value) {
  if (const auto* text = std::any_cast<std::string>(&value)) return *text;
  if (const auto* text = std::any_cast<Text>(&value)) return *text;
  throw std::logic_error("the value handed over for " + key + " is no text");
}

}  // namespace movira
