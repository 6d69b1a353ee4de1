#include "platform/ui/TextInput.h"

#include "platform/foundation/Text.h"
#include "platform/ui/TextMetrics.h"

namespace platform {

namespace {

// The byte offset at which the given number of UTF-16 units of the text ends; a surrogate
// pair is never split.
std::size_t byteOffset(const std::string& text, std::size_t units) {
  std::size_t bytes = 0;
  for (const auto& c : TextMetrics::characters(text)) {
    const std::size_t width = utf16Length(c);
    if (width > units) break;
    units -= width;
    bytes += c.size();
  }
  return bytes;
}

}  // namespace

std::size_t TextInput::textLength() const { return utf16Length(text); }

TextRange TextInput::lastCharacterRange() const {
  if (text.empty()) return {};
  const std::size_t units = utf16Length(TextMetrics::characters(text).back());
  return {textLength() - units, units};
}

void TextInput::replaceText(TextRange range, const std::string& replacement) {
  const std::size_t begin = byteOffset(text, range.location);
  const std::size_t end = begin + byteOffset(text.substr(begin), range.length);
  text.replace(begin, end - begin, replacement);
  textDidChange();
}

}  // namespace platform
