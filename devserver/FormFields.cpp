/*
 * Decodes form-urlencoded text into pairs kept in body order. parse splits on '&' and then on the
 * first '=', decoding each side with '+' as a space and %XX escapes. value scans linearly for the
 * first match, and missing is built on value.
 */
#include "devserver/FormFields.h"

namespace devserver {
namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A "%" that starts no valid escape is kept as it is rather than rejecting the request.
std::string decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
               hexDigit(text[i + 2]) >= 0) {
      // "%2B" yields '+', which stays a plus because escapes are decoded only once.
      out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

FormFields FormFields::parse(std::string_view body) {
  FormFields fields;
  while (!body.empty()) {
    const auto end = body.find('&');
    const std::string_view pair = body.substr(0, end);
    body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
    // Empty pairs, as in "a=1&&b=2" or after a trailing '&', are skipped.
    if (pair.empty()) continue;
    const auto equals = pair.find('=');
    // "flag" alone gives an empty value, so the key counts as present and missing does not list
    // it.
    if (equals == std::string_view::npos) {
      fields.pairs_.emplace_back(decode(pair), std::string());
    } else {
      // Only the first '=' splits: "a=b=c" gives key "a" with value "b=c".
      fields.pairs_.emplace_back(decode(pair.substr(0, equals)), decode(pair.substr(equals + 1)));
    }
  }
  return fields;
}

std::optional<std::string> FormFields::value(std::string_view key) const {
  for (const auto& [k, v] : pairs_) {
    if (k == key) return v;
  }
  return std::nullopt;
}

std::vector<std::string> FormFields::missing(std::initializer_list<std::string_view> keys) const {
  std::vector<std::string> absent;
  for (const auto key : keys) {
    if (!value(key)) absent.emplace_back(key);
  }
  return absent;
}

}  // namespace devserver
