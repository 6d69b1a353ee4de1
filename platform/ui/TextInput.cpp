#include "platform/ui/TextInput.h"

#include <algorithm>

#include "platform/foundation/Text.h"

namespace platform {

namespace {

std::size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;  // a stray byte counts as one unit
}

// The byte offset at which the given number of UTF-16 units of the text ends.
std::size_t byteOffset(const std::string& text, std::size_t units) {
  std::size_t bytes = 0;
  while (bytes < text.size() && units > 0) {
    const std::size_t n = sequenceLength(static_cast<unsigned char>(text[bytes]));
    const std::size_t width = n == 4 ? 2 : 1;
    if (width > units) break;  // never split a surrogate pair
    units -= width;
    bytes = std::min(text.size(), bytes + n);
  }
  return bytes;
}

}  // namespace

std::size_t TextInput::textLength() const { return utf16Length(text); }

TextRange TextInput::lastCharacterRange() const {
  if (text.empty()) return {};
  std::size_t start = text.size() - 1;
  while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
  const std::size_t units = text.size() - start == 4 ? 2 : 1;
  return {textLength() - units, units};
}

void TextInput::replaceText(TextRange range, const std::string& replacement) {
  const std::size_t begin = byteOffset(text, range.location);
  const std::size_t end = begin + byteOffset(text.substr(begin), range.length);
  text.replace(begin, end - begin, replacement);
  textDidChange();
}

}  // namespace platform
