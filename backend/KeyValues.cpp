/*
 * Turns a handed-over value into text. A std::string or a Text passes through, and any other
 * stored type throws a message naming the screen and the key.
 */
#include "backend/KeyValues.h"

#include <stdexcept>

namespace movira {

Text textValue(const std::string& screen, const std::string& key, const std::any& value) {
  if (const auto* text = std::any_cast<std::string>(&value)) return *text;
  if (const auto* text = std::any_cast<Text>(&value)) return *text;
  throw std::logic_error(screen + ": the value for " + key + " is no text");
}

}  // namespace movira
