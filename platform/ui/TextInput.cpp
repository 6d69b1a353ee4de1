/*
 * Edits UTF-8 text by ranges counted in UTF-16 code units, as the delegates count them. Ranges
 * turn into byte offsets through utf16Prefix before the string is changed, and every edit ends by
 * calling textDidChange so the subclass can report it.
 */
#include "platform/ui/TextInput.h"

#include <string_view>

#include "platform/foundation/Text.h"
#include "platform/ui/TextMetrics.h"

namespace platform {

std::size_t TextInput::textLength() const { return utf16Length(text); }

TextRange TextInput::lastCharacterRange() const {
  if (text.empty()) return {};
  // A character of four UTF-8 bytes counts two units, so the range covers both halves.
  const std::size_t units = utf16Length(TextMetrics::characters(text).back());
  return {textLength() - units, units};
}

void TextInput::replaceText(TextRange range, const std::string& replacement) {
  // Never splits a surrogate pair.
  const std::size_t begin = utf16Prefix(text, range.location).size();
  // The length is counted from begin within the rest of the text, so it measures units after the
  // location, not from the start.
  const std::size_t end = begin + utf16Prefix(std::string_view(text).substr(begin), range.length).size();
  text.replace(begin, end - begin, replacement);
  textDidChange();
}

void TextInput::appendText(const std::string& addition) {
  text += addition;
  textDidChange();
}

}  // namespace platform
