#include "platform/foundation/RegularExpression.h"

#include <optional>
#include <stdexcept>

#include "platform/foundation/Text.h"

namespace platform {

namespace {

static_assert(sizeof(wchar_t) == 4, "characters are matched as UTF-32 code points");

// Well-formed UTF-8 to code points.
std::optional<std::wstring> codePoints(std::string_view utf8) {
  if (!isValidUtf8(utf8)) return std::nullopt;
  std::wstring result;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t point = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) point = (point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    result.push_back(static_cast<wchar_t>(point));
    i += extra + 1;
  }
  return result;
}

std::wstring patternPoints(std::string_view pattern) {
  auto points = codePoints(pattern);
  if (!points) throw std::invalid_argument("regular expression pattern is not UTF-8");
  return *points;
}

}  // namespace

RegularExpression::RegularExpression(std::string_view pattern)
    : compiled_(patternPoints(pattern), std::regex::ECMAScript) {}

bool RegularExpression::matchesWholeText(std::string_view text) const {
  const auto points = codePoints(text);
  return points && std::regex_match(*points, compiled_);
}

}  // namespace platform
