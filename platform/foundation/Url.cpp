/*
 * Percent-encodes and percent-decodes text, and splits URL text into scheme, host, path and query.
 * fromString first checks every character with isUrlText. It then peels the parts off in order:
 * the fragment, the scheme through schemeLength, the authority after "//" through hostOf, and
 * finally the path before "?" and the query after it. The whole text, fragment included, is kept
 * as the URL's string.
 */
#include "platform/foundation/Url.h"

#include "platform/foundation/Text.h"

namespace platform {
namespace {

bool isAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isUnreserved(char c) {
  return isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}
bool isReserved(char c) { return std::string_view(":/?#[]@!$&'()*+,;=").find(c) != std::string_view::npos; }

int hexValue(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool isEscapeAt(std::string_view text, size_t i) {
  // i + 2 < size requires two characters after the "%": a "%4" at the end is no escape, while
  // "%41" is one.
  return text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0;
}

// Only characters that may stand in a URL, escapes that are whole, and one fragment mark.
bool isUrlText(std::string_view text) {
  bool fragment = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '%') {
      if (!isEscapeAt(text, i)) return false;
    } else if (c == '#') {
      if (fragment) return false;
      fragment = true;
    } else if (!isUnreserved(c) && !isReserved(c)) {
      return false;
    }
  }
  return true;
}

// The scheme's length when the text starts with one followed by ":", else 0.
size_t schemeLength(std::string_view text) {
  if (text.empty() || !isAlpha(text[0])) return 0;
  for (size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ':') return i;
    // Any character other than a letter, digit, "+", "-" or "." before the colon means there is no
    // scheme: "a/b:c" gives 0, while "mailto:x" gives 6.
    if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') return 0;
  }
  return 0;
}

std::string hostOf(std::string_view authority) {
  // The user part ends at the last "@": "u@h:8080" leaves "h:8080".
  if (const size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  const size_t colon = authority.rfind(':');
  // A colon inside "[...]" belongs to an IPv6 address, not to a port.
  if (colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos) {
    // "[::1]:8080" becomes "[::1]"; a bare "[::1]" keeps its brackets in the host.
    authority = authority.substr(0, colon);
  }
  return std::string(authority);
}

}  // namespace

std::string percentEncode(std::string_view text) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(text.size());
  for (const char c : text) {
    if (isUnreserved(c)) {
      encoded += c;
    } else {
      // The cast to unsigned makes a byte above 0x7F give the digits 8 to F instead of a negative
      // index: "é" becomes "%C3%A9".
      const auto byte = static_cast<unsigned char>(c);
      encoded += '%';
      encoded += digits[byte >> 4];
      encoded += digits[byte & 0x0F];
    }
  }
  return encoded;
}

std::optional<std::string> percentDecode(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      decoded += text[i];
    } else if (isEscapeAt(text, i)) {
      decoded += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      i += 2;
    } else {
      return std::nullopt;
    }
  }
  // UTF-8 is checked only after all escapes are joined, since one character can span several
  // escapes: "%C3%A9" passes, a lone "%FF" does not.
  if (!isValidUtf8(decoded)) return std::nullopt;
  return decoded;
}

std::optional<Url> Url::fromString(std::string_view text) {
  if (text.empty() || !isUrlText(text)) return std::nullopt;
  Url url;
  url.string_ = std::string(text);
  std::string_view rest = text.substr(0, text.find('#'));
  if (const size_t length = schemeLength(rest); length > 0) {
    url.scheme_ = std::string(rest.substr(0, length));
    rest.remove_prefix(length + 1);
  }
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    const size_t end = rest.find_first_of("/?");
    url.host_ = hostOf(rest.substr(0, end));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
  }
  const size_t question = rest.find('?');
  url.path_ = std::string(rest.substr(0, question));
  if (question != std::string_view::npos) url.query_ = std::string(rest.substr(question + 1));
  return url;
}

}  // namespace platform
