#include "platform/ui/TextInput.h"

#include <string_view>

#include "platform/foundation/Text.h"
#include "platform/ui/TextMetrics.h"

namespace platform {

namespace {

// The byte offset at which the given number of UTF-16 units of the text ends; a surrogate
// pair is never split.
std::size_t byteOffset(std::string_view text, std::size_t units) {
  std::size_t bytes = 0;
  while (bytes < text.size()) {
    std::size_t length = 1;
    while (bytes + length < text.size() && (static_cast<unsigned char>(text[bytes + length]) & 0xC0) == 0x80) ++length;
    const std::size_t width = utf16Length(text.substr(bytes, length));
    if (width > units) break;
    units -= width;
    bytes += length;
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
  const std::size_t end = begin + byteOffset(std::string_view(text).substr(begin), range.length);
  text.replace(begin, end - begin, replacement);
  textDidChange();
}

void TextInput::appendText(const std::string& addition) {
  text += addition;
  textDidChange();
}

}  // namespace platform
